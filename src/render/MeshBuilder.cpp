/*
 * Builds triangle meshes in memory for simple solids, flat grids, height fields and round-ish
 * pools. The file-local helpers append quads, lathed surfaces and discs to a mesh, numbering from
 * its current vertex count, so a builder can join several parts in one MeshData. Triangles wind so
 * that the cross product of their edges, taken in order, points along the face's normal; a new
 * shape has to keep this or it will be culled differently from the rest. Shapes are centred on the
 * origin except HeightField, which starts there, and Pool, whose rim may be uneven around it.
 */
#include "render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

namespace aq {
namespace {

constexpr float kTwoPi = 2.0f * math::kPi;

void AddQuad(MeshData& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d, Vec3 n) {
    // a b c d counter-clockwise around n
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    // Each quad gets its own four vertices, so neighbouring faces keep hard edges.
    m.vertices.push_back({a, n, {0, 0}});
    m.vertices.push_back({b, n, {1, 0}});
    m.vertices.push_back({c, n, {1, 1}});
    m.vertices.push_back({d, n, {0, 1}});
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// A surface of revolution around Y from a profile of (radius, y) points, bottom to top.
// Normals come from the profile's own normals so caps and sides shade correctly.
void AddLathe(MeshData& m, const std::vector<Vec2>& profile, const std::vector<Vec2>& normals, int segments,
              float vStart, float vEnd) {
    // `normals` must have an entry for each profile row.
    uint32_t base = static_cast<uint32_t>(m.vertices.size());
    int rows = static_cast<int>(profile.size());
    for (int r = 0; r < rows; ++r) {
        // v advances evenly by row, not by height; a single row avoids dividing by zero.
        float v = rows > 1 ? vStart + (vEnd - vStart) * static_cast<float>(r) / static_cast<float>(rows - 1)
                           : vStart;
        // The last column repeats the first position with u = 1, so the texture does not run
        // backwards across the seam.
        for (int s = 0; s <= segments; ++s) {
            float u = static_cast<float>(s) / static_cast<float>(segments);
            float a = u * kTwoPi;
            float ca = std::cos(a), sa = std::sin(a);
            Vec3 p(profile[r].x * ca, profile[r].y, profile[r].x * sa);
            Vec3 n(normals[r].x * ca, normals[r].y, normals[r].x * sa);
            float len = glm::length(n);
            // A zero normal cannot be normalised, so it falls back to straight up.
            m.vertices.push_back({p, len > 0 ? n / len : Vec3(0, 1, 0), {u, v}});
        }
    }
    uint32_t stride = static_cast<uint32_t>(segments + 1);
    for (int r = 0; r + 1 < rows; ++r)
        for (int s = 0; s < segments; ++s) {
            uint32_t i0 = base + static_cast<uint32_t>(r) * stride + static_cast<uint32_t>(s);
            uint32_t i1 = i0 + 1, i2 = i0 + stride, i3 = i2 + 1;
            // Angle grows from +X towards +Z, so (i0, i2, i1) faces outwards.
            m.indices.insert(m.indices.end(), {i0, i2, i1, i1, i2, i3});
        }
}

// Builds a fan round a centre vertex, with the texture's middle at the disc's centre.
void AddDisc(MeshData& m, float y, float radius, bool up, int segments) {
    uint32_t centre = static_cast<uint32_t>(m.vertices.size());
    Vec3 n(0, up ? 1.0f : -1.0f, 0);
    m.vertices.push_back({Vec3(0, y, 0), n, {0.5f, 0.5f}});
    for (int s = 0; s <= segments; ++s) {
        float a = static_cast<float>(s) / static_cast<float>(segments) * kTwoPi;
        m.vertices.push_back({Vec3(radius * std::cos(a), y, radius * std::sin(a)),
                              n,
                              {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)}});
    }
    for (int s = 0; s < segments; ++s) {
        uint32_t a = centre + 1 + static_cast<uint32_t>(s), b = a + 1;
        // Going from a to b turns +X towards +Z, which faces down, so the upper side swaps them.
        if (up)
            m.indices.insert(m.indices.end(), {centre, b, a});
        else
            m.indices.insert(m.indices.end(), {centre, a, b});
    }
}

}  // namespace

// A cube of side 1, with 24 vertices and 36 indices.
MeshData MeshBuilder::Box() {
    MeshData m;
    const float h = 0.5f;
    AddQuad(m, {h, -h, -h}, {h, h, -h}, {h, h, h}, {h, -h, h}, {1, 0, 0});
    AddQuad(m, {-h, -h, h}, {-h, h, h}, {-h, h, -h}, {-h, -h, -h}, {-1, 0, 0});
    AddQuad(m, {-h, h, -h}, {-h, h, h}, {h, h, h}, {h, h, -h}, {0, 1, 0});
    AddQuad(m, {-h, -h, h}, {-h, -h, -h}, {h, -h, -h}, {h, -h, h}, {0, -1, 0});
    AddQuad(m, {h, -h, h}, {h, h, h}, {-h, h, h}, {-h, -h, h}, {0, 0, 1});
    AddQuad(m, {-h, -h, -h}, {-h, h, -h}, {h, h, -h}, {h, -h, -h}, {0, 0, -1});
    return m;
}

MeshData MeshBuilder::Sphere(int rings, int segments) {
    MeshData m;
    std::vector<Vec2> profile, normals;
    for (int r = 0; r <= rings; ++r) {
        // Runs from the bottom pole to the top: 4 rings give rows at -90, -45, 0, 45 and 90
        // degrees. On a sphere the normal is the direction from the centre, so the profile is just
        // the normal times the radius 0.5.
        float t = -math::kPi / 2 + math::kPi * static_cast<float>(r) / static_cast<float>(rings);
        normals.emplace_back(std::cos(t), std::sin(t));
        profile.push_back(normals.back() * 0.5f);
    }
    AddLathe(m, profile, normals, segments, 0, 1);
    return m;
}

MeshData MeshBuilder::Capsule(int segments) {
    MeshData m;
    std::vector<Vec2> profile, normals;
    // Each cap takes half + 1 rows, so 8 segments give 10 rows in all. `segments` must be at least
    // 2, as `half` is a divisor below.
    const int half = segments / 2;
    for (int r = 0; r <= half; ++r) {  // bottom cap, then top cap; the band between is the side
        float t = -math::kPi / 2 + math::kPi / 2 * static_cast<float>(r) / static_cast<float>(half);
        normals.emplace_back(std::cos(t), std::sin(t));
        profile.push_back(normals.back() * 0.5f + Vec2(0, -0.5f));
    }
    // The equator appears in both caps, at y -0.5 and 0.5, and the lathe joins those two rows into
    // the straight side. The whole spans y -1 to 1.
    for (int r = 0; r <= half; ++r) {
        float t = math::kPi / 2 * static_cast<float>(r) / static_cast<float>(half);
        normals.emplace_back(std::cos(t), std::sin(t));
        profile.push_back(normals.back() * 0.5f + Vec2(0, 0.5f));
    }
    AddLathe(m, profile, normals, segments, 0, 1);
    return m;
}

MeshData MeshBuilder::Cylinder(int segments) {
    MeshData m;
    // Both normals point straight out, and the discs bring their own rim vertices, so the edge
    // between side and cap shades sharply.
    AddLathe(m, {{0.5f, -1.0f}, {0.5f, 1.0f}}, {{1, 0}, {1, 0}}, segments, 0, 1);
    AddDisc(m, 1.0f, 0.5f, true, segments);
    AddDisc(m, -1.0f, 0.5f, false, segments);
    return m;
}

MeshData MeshBuilder::Cone(int segments) {
    MeshData m;
    // Side normal tilts up by the slope: radius 0.5 over height 1.
    Vec2 n = glm::normalize(Vec2(1.0f, 0.5f));
    // The tip is a full row of vertices at radius 0, so each side keeps its own normal there. Only
    // the base needs a disc.
    AddLathe(m, {{0.5f, -0.5f}, {0.0f, 0.5f}}, {n, n}, segments, 0, 1);
    AddDisc(m, -0.5f, 0.5f, false, segments);
    return m;
}

// HeightField spans 0 to `extent`, so moving it back by half centres the plane.
MeshData MeshBuilder::Plane(int cells, float extent) {
    MeshData m = HeightField(cells, Vec2(extent, extent), [](float, float) { return 0.0f; });
    for (auto& v : m.vertices)
        v.position -= Vec3(extent / 2, 0, extent / 2);
    return m;
}

MeshData MeshBuilder::Pool(const std::function<float(float)>& radius, int segments, int rings, float extent) {
    MeshData m;
    // Fewer than 3 segments would enclose no area, and zero rings would leave no rim.
    segments = std::max(3, segments);
    rings = std::max(1, rings);
    const auto vertex = [&m, extent](Vec2 p) {
        m.vertices.push_back(
            {Vec3(p.x, 0, p.y), Vec3(0, 1, 0), Vec2(p.x / extent + 0.5f, p.y / extent + 0.5f)});
    };
    vertex({0, 0});
    std::vector<Vec2> rim(static_cast<size_t>(segments));
    for (int j = 0; j < segments; ++j) {
        const float a = kTwoPi * static_cast<float>(j) / static_cast<float>(segments);
        // Asks for the radius once per direction; a negative one is pulled in to the centre
        // instead of flipping to the opposite side.
        rim[static_cast<size_t>(j)] = Vec2(std::cos(a), std::sin(a)) * std::max(radius(a), 0.0f);
    }
    // Each ring is the rim scaled down, so with 2 rings the inner one lies halfway out.
    for (int k = 1; k <= rings; ++k)
        for (const Vec2 p : rim)
            vertex(p * (static_cast<float>(k) / static_cast<float>(rings)));
    // Vertex 0 is the centre and ring k starts at 1 + (k - 1) * segments. With 8 segments, at(2,
    // 8) wraps to 9, the first vertex of ring 2. No seam column is needed because the uv comes
    // from the position.
    const auto at = [segments](int ring, int j) {
        return ring == 0 ? 0u : static_cast<uint32_t>(1 + (ring - 1) * segments + (j % segments));
    };
    // The innermost ring closes on the centre with single triangles; the rings outside it are
    // joined by pairs.
    for (int j = 0; j < segments; ++j)
        m.indices.insert(m.indices.end(), {at(0, 0), at(1, j + 1), at(1, j)});
    for (int k = 1; k < rings; ++k)
        for (int j = 0; j < segments; ++j)
            m.indices.insert(m.indices.end(), {at(k, j), at(k, j + 1), at(k + 1, j), at(k, j + 1),
                                               at(k + 1, j + 1), at(k + 1, j)});
    return m;
}

MeshData MeshBuilder::Quad() {
    MeshData m;
    AddQuad(m, {0.5f, -0.5f, 0}, {-0.5f, -0.5f, 0}, {-0.5f, 0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, -1});
    // Seen from -Z, +X is on the right (left-handed), so u grows with x.
    for (auto& v : m.vertices)
        v.uv = Vec2(v.position.x + 0.5f, v.position.y + 0.5f);
    return m;
}

MeshData MeshBuilder::HeightField(int cells, Vec2 extent, const std::function<float(float, float)>& height) {
    MeshData m;
    // At least one cell is kept, since `cells` divides the extent and the uvs.
    cells = std::max(1, cells);
    const int n = cells + 1;
    const float dx = extent.x / static_cast<float>(cells), dz = extent.y / static_cast<float>(cells);
    // Heights are sampled once and kept, as each is used for a position and for its neighbours'
    // normals.
    std::vector<float> h(static_cast<size_t>(n * n));
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x)
            h[static_cast<size_t>(z * n + x)] = height(x * dx, z * dz);
    // Clamping lets the normals ask for neighbours beyond the border without reading outside the
    // array.
    auto at = [&](int x, int z) {
        x = std::clamp(x, 0, cells);
        z = std::clamp(z, 0, cells);
        return h[static_cast<size_t>(z * n + x)];
    };
    m.vertices.reserve(static_cast<size_t>(n * n));
    for (int z = 0; z < n; ++z)
        for (int x = 0; x < n; ++x) {
            // The slope comes from the neighbours on both sides: heights 1 and 3 with dx 1 give x
            // = (1 - 3) / 2 = -1, so the normal leans away from the rise.
            Vec3 normal = glm::normalize(Vec3((at(x - 1, z) - at(x + 1, z)) / (2 * dx), 1.0f,
                                              (at(x, z - 1) - at(x, z + 1)) / (2 * dz)));
            m.vertices.push_back({Vec3(x * dx, at(x, z), z * dz), normal,
                                  Vec2(static_cast<float>(x) / static_cast<float>(cells),
                                       static_cast<float>(z) / static_cast<float>(cells))});
        }
    m.indices.reserve(static_cast<size_t>(cells * cells * 6));
    for (int z = 0; z < cells; ++z)
        for (int x = 0; x < cells; ++x) {
            // i0 and i1 lie along x, i2 and i3 one row further in z; this order makes both
            // triangles face up.
            uint32_t i0 = static_cast<uint32_t>(z * n + x), i1 = i0 + 1;
            uint32_t i2 = i0 + static_cast<uint32_t>(n), i3 = i2 + 1;
            m.indices.insert(m.indices.end(), {i0, i2, i1, i1, i2, i3});
        }
    return m;
}

}  // namespace aq
