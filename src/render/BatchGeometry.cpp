/*
 * Bakes a list of simple shapes into a single vertex and index list, so that a whole batch can be
 * drawn from one pair of buffers. Merge picks a shared low-detail primitive for each shape,
 * transforms its vertices, varies their place and brightness by a repeatable hash, and appends
 * them with shifted indices. The primitives are built once and then only read. The same shapes in
 * the same order give the same mesh again.
 */
#include "render/BatchGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/engine/MeshBatch.h"
#include "render/MeshBuilder.h"

namespace aq {
namespace {

struct Primitive {
    MeshData data;
    // For each vertex, the first one at the same place (seams and poles repeat positions), so
    // bumps move every copy alike and never tear the surface open.
    std::vector<uint32_t> weld;
    explicit Primitive(MeshData d) : data(std::move(d)) {
        const auto& v = data.vertices;
        weld.resize(v.size());
        for (uint32_t i = 0; i < v.size(); ++i) {
            weld[i] = i;
            // Compares each vertex with the earlier ones, which is quadratic but done once per
            // primitive. weld[j] already names the first of its group, so a third copy points
            // there too.
            for (uint32_t j = 0; j < i; ++j)
                if (glm::distance(v[i].position, v[j].position) < 1e-4f) {
                    weld[i] = weld[j];
                    break;
                }
        }
    }
};

// Coarser than a creature's parts: scenery is many and mostly far away, and what is smaller
// than a hand (petals, blades, fronds) gets the coarsest shapes of all.
const Primitive& PrimitiveFor(MeshKind kind, bool small) {
    // Built on the first call and kept until the program ends, so the returned references stay
    // valid.
    static const Primitive box(MeshBuilder::Box()), sphere(MeshBuilder::Sphere(4, 7)),
        smallSphere(MeshBuilder::Sphere(2, 4)), capsule(MeshBuilder::Capsule(6)),
        cylinder(MeshBuilder::Cylinder(6)), smallCylinder(MeshBuilder::Cylinder(4)),
        cone(MeshBuilder::Cone(7)), smallCone(MeshBuilder::Cone(3)), quad(MeshBuilder::Quad()),
        plane(MeshBuilder::Plane(1));
    switch (kind) {
        case MeshKind::Sphere:
            return small ? smallSphere : sphere;
        case MeshKind::Capsule:
            return capsule;
        case MeshKind::Cylinder:
            return small ? smallCylinder : cylinder;
        case MeshKind::Cone:
            return small ? smallCone : cone;
        case MeshKind::Quad:
            return quad;
        case MeshKind::Plane:
        case MeshKind::Water:
            return plane;
        default:
            return box;
    }
}

bool Small(const BatchShape& s) {
    // Sizes may be negative for mirrored shapes, hence the absolute values. A 0.1 by 2 by 2 slab
    // counts as small for its thinness, a 0.5 cube for its largest side.
    const Vec3 a = glm::abs(s.size);
    return std::min({a.x, a.y, a.z}) < 0.15f || std::max({a.x, a.y, a.z}) < 0.6f;
}

// A value in [-1, 1] for a vertex of a shape.
float Hash(uint32_t vertex, uint32_t salt) {
    // Depends on its two inputs alone, so a rebuilt batch keeps its bumps. The low 16 bits, 0 to
    // 65535, divided by 32767.5 and less 1, span -1 to 1.
    uint32_t h = vertex * 73856093u ^ salt * 2654435761u;
    h = (h ^ (h >> 15)) * 2246822519u;
    h ^= h >> 13;
    return static_cast<float>(h & 0xffffu) / 32767.5f - 1.0f;
}

uint8_t Channel(float v) {
    // Adding a half rounds to nearest: 0.5 becomes 128.
    return static_cast<uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}

}  // namespace

BatchMesh BatchGeometry::Merge(const std::vector<BatchShape>& shapes) {
    BatchMesh out;
    // Counts first so that each list is allocated once. Flat shapes skipped later are counted too,
    // so the totals are upper bounds.
    size_t vertices = 0, indices = 0;
    for (const BatchShape& s : shapes) {
        vertices += PrimitiveFor(s.mesh, Small(s)).data.vertices.size();
        indices += PrimitiveFor(s.mesh, Small(s)).data.indices.size();
    }
    out.vertices.reserve(vertices);
    out.indices.reserve(indices);
    Vec3 lo(1e30f), hi(-1e30f);
    uint32_t salt = 0;
    for (const BatchShape& s : shapes) {
        // Advances before a flat shape can be skipped, so flattening one leaves the pattern of
        // those after it unchanged. Inserting or removing a shape does change them.
        ++salt;
        const Primitive& prim = PrimitiveFor(s.mesh, Small(s));
        const MeshData& m = prim.data;
        const Mat4 model = glm::translate(Mat4(1.0f), s.position) * glm::mat4_cast(s.rotation) *
                           glm::scale(Mat4(1.0f), s.size);
        const glm::mat3 linear(model);
        const float det = glm::determinant(linear);
        if (std::abs(det) < 1e-12f) continue;  // flat to nothing: no triangles to see
        // Keeps normals at right angles to surfaces under uneven scaling. The inverse exists
        // because near-zero determinants were skipped above.
        const glm::mat3 normalMat = glm::transpose(glm::inverse(linear));
        // The primitive's indices start at 0; adding base points them at this shape's own
        // vertices.
        const uint32_t base = static_cast<uint32_t>(out.vertices.size());
        for (size_t i = 0; i < m.vertices.size(); ++i) {
            const MeshVertex& v = m.vertices[i];
            Vec3 p = v.position;
            // Moves the vertex along its line from the primitive's origin, before sizing: lumpy
            // 0.2 scales it by 0.8 to 1.2.
            if (s.lumpy > 0) p *= 1.0f + s.lumpy * Hash(prim.weld[i], salt);
            const Vec3 world = Vec3(model * glm::vec4(p, 1.0f));
            Vec3 n = normalMat * v.normal;
            const float len = glm::length(n);
            n = len > 0 ? n / len : Vec3(0, 1, 0);
            // The shifted salt draws a different value from the bump's, so light patches do not
            // simply follow the raised ones.
            const float shade = 1.0f + s.mottle * Hash(prim.weld[i], salt + 7919u);
            // Sway grows from 0 at the primitive's y of -0.5 to the full amount at 0.5, so a
            // shape's foot stays put while its top moves. It uses the height before bumps and
            // rotation.
            BatchVertex bv{world,
                           n,
                           {Channel(s.color.r * shade), Channel(s.color.g * shade),
                            Channel(s.color.b * shade), Channel(s.color.a)},
                           s.sway * std::clamp(v.position.y + 0.5f, 0.0f, 1.0f)};
            out.vertices.push_back(bv);
            lo = glm::min(lo, world);
            hi = glm::max(hi, world);
        }
        // A mirrored shape turns its triangles inside out unless their order is turned too.
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            if (det > 0)
                out.indices.insert(out.indices.end(),
                                   {base + m.indices[i], base + m.indices[i + 1], base + m.indices[i + 2]});
            else
                out.indices.insert(out.indices.end(),
                                   {base + m.indices[i], base + m.indices[i + 2], base + m.indices[i + 1]});
        }
    }
    // With no vertices, lo and hi still hold their inverted start values, so the default zero
    // bounds are kept.
    if (!out.vertices.empty()) {
        out.boundsMin = lo;
        out.boundsMax = hi;
    }
    return out;
}

}  // namespace aq
