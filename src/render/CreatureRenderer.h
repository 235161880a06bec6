#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/Math.h"
#include "render/AnimationPose.h"
#include "render/CreatureModel.h"
#include "render/GlFunctions.h"
#include "render/PointLights.h"
#include "render/ShaderProgram.h"

namespace aq {

class World;
class Visual;

// Draws the creatures (Visuals with a Model mesh): one skinned mesh per body shape, posed on the
// GPU by its bone matrices, one draw each. Remembers each creature's clip so that a change of
// state blends over a moment and a death falls from where it stood.
class CreatureRenderer {
  public:
    struct Lighting {
        Mat4 viewProj{1.0f};
        Vec3 lightDir{0, -1, 0}, lightColor{0}, ambient{0.4f}, camPos{0}, fogColor{0.6f};
        float fogDensity = 0;
        float viewHeight = 0;     // pixels
        float farBodyPixels = 0;  // on-screen radius under which a body is drawn far; 0: never
    };

    CreatureRenderer() = default;
    ~CreatureRenderer();
    CreatureRenderer(const CreatureRenderer&) = delete;
    CreatureRenderer& operator=(const CreatureRenderer&) = delete;

    bool Init(std::string* error);
    void Release();
    // `lamps`: the effects' lights, which reach the bodies as they reach the ground.
    void Begin(World& world, const Lighting& light, const PointLights& lamps);
    // Draws `v` under `base` (its object, centre and size); `masks` holds a texture per coat
    // pattern. Leaves its own program bound. Returns false when it was out of sight.
    bool Draw(World& world, const Visual& v, const Mat4& base, const GLuint* masks);
    // Where the posed head's top is, in the model's space (hats ride there).
    Mat4 HeadTop(World& world, const Visual& v);
    // Whether a sphere in the world touches the view given to Begin.
    bool InView(const Vec3& centre, float radius) const;

    // How long a change of clip blends, seconds.
    static constexpr float kBlend = 0.2f;

  private:
    struct Mesh {
        GLuint vao = 0, vbo = 0, ibo = 0;
        GLsizei count = 0;
        void Upload(const CreatureModel& m);
        void Release();
    };
    struct Shape {
        CreatureModel model;         // the near body: it poses the far one too, so both stand alike
        std::array<Mesh, 2> meshes;  // near, far
        float reach = 0;             // of either body
    };
    struct Track {
        uint32_t generation = 0;
        CreaturePose clip = CreaturePose::Idle, from = CreaturePose::Idle;
        double since = 0, fromSince = 0;
        int64_t frame = -1;
        float flash = 0;
        bool far = false;
        ModelKind kind = ModelKind::Quadruped;
        ModelProportions shape;
        Shape* mesh = nullptr;
        std::vector<Mat4> skin;
        Mat4 head{1.0f};
    };
    struct Program {
        ShaderProgram program;
        GLint uModel = -1, uViewProj = -1, uNormalMat = -1, uBones = -1, uLightDir = -1, uLightColor = -1,
              uAmbient = -1, uCamPos = -1, uFogDensity = -1, uFogColor = -1, uColor = -1, uColor2 = -1,
              uDetail = -1, uIvory = -1, uMask = -1, uPatternScale = -1, uFlash = -1, uUnlit = -1;
        PointLights::Uniforms lights;
        bool Build(const std::string& fragment, bool lamps, std::string* error);
    };
    Track& Posed(World& world, const Visual& v);
    Shape& ShapeFor(ModelKind kind, const ModelProportions& shape);

    // Without the effects' lamps, and with them for the bodies they reach.
    std::array<Program, 2> plain_, patterned_;
    const PointLights* lamps_ = nullptr;
    std::array<Vec4, 6> frustum_{};  // planes of the view, inside where dot(plane, (p, 1)) >= 0
    Vec4 depthRow_{0};               // a point's distance ahead of the eye: dot(row, (p, 1))
    float pixelsPerUnit_ = 0;        // on screen, of a unit one unit ahead of the eye
    float farPixels_ = 0;            // radius in pixels below which a body is drawn far
    std::map<std::string, std::unique_ptr<Shape>> shapes_;
    std::unordered_map<uint32_t, Track> tracks_;
    int framesSincePrune_ = 0;
};

}  // namespace aq
