/*
 * Draws a RenderQueue and a DrawList2D with OpenGL 3.3 into an off-screen framebuffer, then copies
 * the result to the window. With a GL context current, init() comes first; each frame then runs
 * beginFrame(), drawScene(), drawUi() and present(), and readPixels() can fetch the picture from
 * the off-screen copy. All GL names live in State, along with caches of uploaded textures and
 * uniform locations. beginFrame() sets the frame size and counter that the later steps rely on.
 * release() deletes the GL objects and must run while the context is still current, because the
 * destructor makes no GL calls.
 */
#include "platform/render/GlRenderer.h"

#include "platform/core/Log.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <array>
#include <cmath>

namespace fl {
namespace {

// The world position is passed on separately because the fragment shader needs it for light
// distances, for fog and for choosing which side of the surface faces the eye.
const char* kMeshVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat3 uNormalMat;
out vec3 vWorld;
out vec3 vNormal;
out vec2 vUv;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = uNormalMat * aNormal;
    vUv = aUv;
    gl_Position = uViewProj * w;
})";

// Light type 0 uses only a direction; other types fade with distance, and type 1 also has a cone.
// The fade is squared, so outside any cone effect a light at half its range gives a quarter of its
// strength. A cone with uLightCos 0.8 is dark at 0.8 and full from 0.84, a fifth of the way to 1.
// Fog applies to unlit surfaces too: with a range of 10 to 50, a point 30 away is half fog. The
// small minimums prevent division by zero.
const char* kMeshFs = R"(#version 330 core
in vec3 vWorld;
in vec3 vNormal;
in vec2 vUv;
uniform vec4 uColor;
uniform sampler2D uTex;
uniform int uUnlit;
uniform vec3 uAmbient;
uniform int uLightCount;
uniform int uLightType[4];
uniform vec3 uLightPos[4];
uniform vec3 uLightDir[4];
uniform vec3 uLightColor[4];
uniform float uLightRange[4];
uniform float uLightCos[4];
uniform vec3 uEye;
uniform int uFog;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
out vec4 frag;
void main() {
    vec4 base = uColor * texture(uTex, vUv);
    vec3 c = base.rgb;
    if (uUnlit == 0) {
        vec3 n = normalize(vNormal);
        if (dot(n, uEye - vWorld) < 0.0) n = -n; // both sides lit alike
        vec3 light = uAmbient;
        for (int i = 0; i < uLightCount; ++i) {
            if (uLightType[i] == 0) {
                light += uLightColor[i] * max(dot(n, -uLightDir[i]), 0.0);
            } else {
                vec3 toLight = uLightPos[i] - vWorld;
                float d = length(toLight);
                vec3 l = toLight / max(d, 1e-4);
                float att = clamp(1.0 - d / uLightRange[i], 0.0, 1.0);
                if (uLightType[i] == 1) att *= smoothstep(uLightCos[i], mix(uLightCos[i], 1.0, 0.2), dot(-l, uLightDir[i]));
                light += uLightColor[i] * max(dot(n, l), 0.0) * att * att;
            }
        }
        c *= light;
    }
    if (uFog == 1) {
        float f = clamp((length(uEye - vWorld) - uFogRange.x) / max(uFogRange.y - uFogRange.x, 1e-3), 0.0, 1.0);
        c = mix(c, uFogColor, f);
    }
    frag = vec4(c, base.a);
})";

// Line vertices are already in world space, so there is no model matrix.
const char* kLineVs = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
out vec4 vColor;
void main() { vColor = aColor; gl_Position = uViewProj * vec4(aPos, 1.0); })";

const char* kLineFs = R"(#version 330 core
in vec4 vColor;
out vec4 frag;
void main() { frag = vColor; })";

// Builds one triangle that covers the viewport from gl_VertexID alone: vertices 0, 1 and 2 land on
// (-1, -1), (3, -1) and (-1, 3). A single triangle avoids a diagonal seam and needs no vertex
// buffer.
const char* kSkyVs = R"(#version 330 core
out vec2 vNdc;
void main() {
    vec2 p = vec2((gl_VertexID << 1) & 2, gl_VertexID & 2) * 2.0 - 1.0;
    vNdc = p;
    gl_Position = vec4(p, 0.999, 1.0);
})";

// Takes each pixel back to a world point on the far plane and uses the direction from the eye to
// it. The top colour is reached at dir.y 0.4, and below the horizon the colour darkens to 80
// percent by dir.y -0.25.
const char* kSkyFs = R"(#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj;
uniform vec3 uEye;
uniform vec3 uTop;
uniform vec3 uHorizon;
out vec4 frag;
void main() {
    vec4 p = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(p.xyz / p.w - uEye);
    float t = clamp(dir.y * 2.5, 0.0, 1.0);
    vec3 below = uHorizon * 0.8;
    frag = vec4(dir.y >= 0.0 ? mix(uHorizon, uTop, t) : mix(uHorizon, below, clamp(-dir.y * 4.0, 0.0, 1.0)), 1.0);
})";

// Converts window pixels with y down to clip space with y up. On a screen 1920 wide, x 960 becomes
// 0, and y 0 becomes 1, the top edge.
const char* kUiVs = R"(#version 330 core
layout(location = 0) in vec2 aPos;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aMask;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out float vMask;
void main() {
    vUv = aUv;
    vColor = aColor;
    vMask = aMask;
    gl_Position = vec4(aPos.x / uScreen.x * 2.0 - 1.0, 1.0 - aPos.y / uScreen.y * 2.0, 0.0, 1.0);
})";

// A mask of 1 means the red channel holds coverage and scales only the alpha. Multiplying the
// whole sample would lose the text colour, because a GL_R8 texture returns zero for green and
// blue.
const char* kUiFs = R"(#version 330 core
in vec2 vUv;
in vec4 vColor;
in float vMask;
uniform sampler2D uTex;
out vec4 frag;
void main() {
    vec4 t = texture(uTex, vUv);
    frag = vMask > 0.5 ? vec4(vColor.rgb, vColor.a * t.r) : vColor * t;
})";

// Returns 0 on failure, with the driver's log in error, cut to fit the buffer. The failed shader
// is deleted here, so the caller has nothing to clean up.
GLuint compile(GLenum type, const char* src, std::string& error) {
    GLuint sh = glCreateShader(type);
    glShaderSource(sh, 1, &src, nullptr);
    glCompileShader(sh);
    GLint ok = 0;
    glGetShaderiv(sh, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetShaderInfoLog(sh, sizeof log, nullptr, log);
        error = std::string("shader: ") + log;
        glDeleteShader(sh);
        return 0;
    }
    return sh;
}

GLuint program(const char* vs, const char* fs, std::string& error) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) { glDeleteShader(v); return 0; }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // GL only marks attached shaders for deletion, so the program keeps them until it is deleted
    // itself. Doing this before the link check covers both outcomes.
    glDeleteShader(v);
    glDeleteShader(f);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(p, sizeof log, nullptr, log);
        error = std::string("shader link: ") + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

// Nine floats per corner, uploaded as they are. The attribute setup in init() and the order of the
// initialisers in drawUi() must both follow this layout.
struct UiVertex {
    float x, y, u, v, r, g, b, a, mask;
};

} // namespace

// A GL name of 0 means not created yet. Assigning a fresh State therefore returns the renderer to
// its condition before init().
struct GlRenderer::State {
    GLuint meshProgram = 0, lineProgram = 0, skyProgram = 0, uiProgram = 0;
    struct GpuMesh { GLuint vao = 0, vbo = 0, ibo = 0; GLsizei count = 0; };
    std::array<GpuMesh, kMeshShapeCount> meshes{};
    GLuint lineVao = 0, lineVbo = 0, uiVao = 0, uiVbo = 0, emptyVao = 0;
    GLuint fbo = 0, colorRb = 0, depthRb = 0;
    // width and height belong to the current frame, while fboWidth and fboHeight record the size
    // the renderbuffers were allocated at. beginFrame() compares the two pairs.
    int width = 0, height = 0, fboWidth = 0, fboHeight = 0;
    struct GpuTexture { GLuint id = 0; std::uint64_t version = 0; std::uint64_t lastUse = 0; };
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    std::uint64_t frame = 0;
    TexturePtr softDisc;
    std::vector<UiVertex> uiVertices;
    std::unordered_map<std::string, GLint> locations;

    // Keys join program and name, such as "3:uTex", because locations differ between programs. A
    // missing uniform is cached as -1, which GL ignores when a value is set.
    GLint loc(GLuint prog, const char* name) {
        const std::string key = std::to_string(prog) + ":" + name;
        auto it = locations.find(key);
        if (it != locations.end()) return it->second;
        const GLint l = glGetUniformLocation(prog, name);
        locations[key] = l;
        return l;
    }

    // Returns the GL texture for t, uploading it on first use or when its version differs from the
    // uploaded one. The texture is bound only when an upload happens, so callers bind the returned
    // name themselves. Stamping lastUse on each call keeps the texture out of
    // dropUnusedTextures().
    GLuint texture(const Texture& t) {
        GpuTexture& g = textures[t.id()];
        g.lastUse = frame;
        if (g.id && g.version == t.version()) return g.id;
        if (!g.id) glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        // Rows are tightly packed. With the default alignment of 4, GL would expect a one-channel
        // row 5 pixels wide to take 8 bytes and would skew the picture.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const bool alpha = t.channels() == 1;
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, t.width(), t.height(), 0, alpha ? GL_RED : GL_RGBA,
                     GL_UNSIGNED_BYTE, t.pixels().data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        g.version = t.version();
        return g.id;
    }

    // Runs on every 600th frame, so a texture goes after 601 to 1200 frames without use. One that
    // is drawn again later is simply uploaded anew.
    void dropUnusedTextures() {
        // Textures not drawn for ten seconds at 60 frames a second go.
        for (auto it = textures.begin(); it != textures.end();) {
            if (frame - it->second.lastUse > 600) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }
};

GlRenderer::GlRenderer() : s_(std::make_unique<State>()) {}
// Defined here because unique_ptr needs the complete State type to destroy it.
GlRenderer::~GlRenderer() = default;

bool GlRenderer::init(std::string& error) {
    // epoxy reports the version as major times ten plus minor, so 3.3 is 33 and 2.1 is 21.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    State& s = *s_;
    // Each program is built only if the one before it succeeded. A failure leaves the later names
    // at 0, so testing uiProgram covers all four and error keeps the first message.
    s.meshProgram = program(kMeshVs, kMeshFs, error);
    if (s.meshProgram) s.lineProgram = program(kLineVs, kLineFs, error);
    if (s.lineProgram) s.skyProgram = program(kSkyVs, kSkyFs, error);
    if (s.skyProgram) s.uiProgram = program(kUiVs, kUiFs, error);
    if (!s.uiProgram) return false;

    for (int i = 0; i < kMeshShapeCount; ++i) {
        const MeshData& m = builtinMesh(static_cast<MeshShape>(i));
        auto& g = s.meshes[static_cast<std::size_t>(i)];
        glGenVertexArrays(1, &g.vao);
        glBindVertexArray(g.vao);
        glGenBuffers(1, &g.vbo);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(MeshVertex)), m.vertices.data(), GL_STATIC_DRAW);
        glGenBuffers(1, &g.ibo);
        // The vertex array records the index buffer bound while it is current, and each attribute
        // records the current vertex buffer. Drawing a mesh later therefore needs only its vertex
        // array.
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint32_t)), m.indices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, normal)));
        glEnableVertexAttribArray(2);
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offsetof(MeshVertex, uv)));
        g.count = static_cast<GLsizei>(m.indices.size());
    }

    // No data is uploaded yet. drawScene() refills this buffer under the same name, so the
    // attribute pointers set here stay valid.
    glGenVertexArrays(1, &s.lineVao);
    glBindVertexArray(s.lineVao);
    glGenBuffers(1, &s.lineVbo);
    glBindBuffer(GL_ARRAY_BUFFER, s.lineVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(LineVertex), reinterpret_cast<void*>(offsetof(LineVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, sizeof(LineVertex), reinterpret_cast<void*>(offsetof(LineVertex, color)));

    glGenVertexArrays(1, &s.uiVao);
    glBindVertexArray(s.uiVao);
    glGenBuffers(1, &s.uiVbo);
    glBindBuffer(GL_ARRAY_BUFFER, s.uiVbo);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, mask)));

    // The core profile refuses to draw without a vertex array bound, even for the sky triangle,
    // which has no attributes.
    glGenVertexArrays(1, &s.emptyVao);
    glBindVertexArray(0);

    // Effects drawn as quads use a soft disc: full in the middle, fading out.
    const int n = 64;
    s.softDisc = std::make_shared<Texture>(n, n, 4);
    auto px = s.softDisc->mutablePixels();
    for (int y = 0; y < n; ++y)
        for (int x = 0; x < n; ++x) {
            // Pixel centres are mapped to -1..1 in both directions, so the disc touches the edges
            // of the picture and its corners clamp to zero.
            const float dx = (x + 0.5f) / n * 2 - 1, dy = (y + 0.5f) / n * 2 - 1;
            const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            std::uint8_t* p = &px[static_cast<std::size_t>((y * n + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            // The power below 1 widens the bright middle: at half the radius alpha is about 0.62
            // instead of 0.5. The colour stays white so that the effect's own colour does the
            // tinting.
            p[3] = static_cast<std::uint8_t>(std::pow(a, 0.7f) * 255);
        }
    s.softDisc->touch();
    return true;
}

// GL ignores the name 0 in these deletes, so this also works after an init() that stopped halfway,
// or when called twice.
void GlRenderer::release() {
    State& s = *s_;
    for (auto& [id, t] : s.textures) glDeleteTextures(1, &t.id);
    s.textures.clear();
    for (auto& m : s.meshes) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteVertexArrays(1, &m.vao);
    }
    glDeleteBuffers(1, &s.lineVbo);
    glDeleteBuffers(1, &s.uiVbo);
    glDeleteVertexArrays(1, &s.lineVao);
    glDeleteVertexArrays(1, &s.uiVao);
    glDeleteVertexArrays(1, &s.emptyVao);
    glDeleteFramebuffers(1, &s.fbo);
    glDeleteRenderbuffers(1, &s.colorRb);
    glDeleteRenderbuffers(1, &s.depthRb);
    for (GLuint p : {s.meshProgram, s.lineProgram, s.skyProgram, s.uiProgram}) glDeleteProgram(p);
    // Clears the location cache too, which matters because a new program may be given an old
    // program's name.
    s = State{};
}

void GlRenderer::beginFrame(int width, int height) {
    State& s = *s_;
    ++s.frame;
    if (s.frame % 600 == 0) s.dropUnusedTextures();
    s.width = width;
    s.height = height;
    // Storage is reallocated only when the size changes; the framebuffer and renderbuffer names
    // are created once and reused. An incomplete framebuffer is logged, and the frame carries on.
    if (!s.fbo || s.fboWidth != width || s.fboHeight != height) {
        if (!s.fbo) {
            glGenFramebuffers(1, &s.fbo);
            glGenRenderbuffers(1, &s.colorRb);
            glGenRenderbuffers(1, &s.depthRb);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, s.colorRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, s.depthRb);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.colorRb);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.depthRb);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) log::error("render: off-screen frame incomplete");
        s.fboWidth = width;
        s.fboHeight = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
    glViewport(0, 0, width, height);
    // glClear obeys the scissor rectangle, so the test must be off for the whole frame to be
    // cleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Paints the passes in queue order, each limited to its own rectangle, and returns the number of
// draw calls. Within a pass the order is background, opaque items, transparent items, effects and
// then lines. The blended steps depend on opaque depth being in place already.
int GlRenderer::drawScene(const RenderQueue& q) {
    State& s = *s_;
    int calls = 0;
    const RenderSettings& rs = q.settings;
    glActiveTexture(GL_TEXTURE0);
    const GLuint white = s.texture(*Texture::white());

    for (const CameraPass& pass : q.passes) {
        const Vec4 r = pass.pixelRect;
        glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.z), static_cast<GLsizei>(r.w));
        // The viewport does not limit glClear, but the scissor does. Without it, one camera's
        // clear would wipe the pictures of cameras drawn earlier in other parts of the screen.
        glScissor(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.z), static_cast<GLsizei>(r.w));
        glEnable(GL_SCISSOR_TEST);
        const Mat4 viewProj = pass.projection * pass.view;
        if (pass.clear == CameraClear::SolidColor) {
            glClearColor(pass.background.x, pass.background.y, pass.background.z, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (pass.clear == CameraClear::Depth) {
            glClear(GL_DEPTH_BUFFER_BIT);
        } else if (pass.clear == CameraClear::Skybox) {
            glClear(GL_DEPTH_BUFFER_BIT);
            // With the depth test off, GL writes no depth either, so the sky stays behind whatever
            // follows.
            glDisable(GL_DEPTH_TEST);
            glDisable(GL_BLEND);
            glUseProgram(s.skyProgram);
            const Mat4 inv = glm::inverse(viewProj);
            glUniformMatrix4fv(s.loc(s.skyProgram, "uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
            glUniform3fv(s.loc(s.skyProgram, "uEye"), 1, glm::value_ptr(pass.eye));
            glUniform3fv(s.loc(s.skyProgram, "uTop"), 1, glm::value_ptr(Vec3(rs.skyTop)));
            glUniform3fv(s.loc(s.skyProgram, "uHorizon"), 1, glm::value_ptr(Vec3(rs.skyHorizon)));
            glBindVertexArray(s.emptyVao);
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++calls;
        }
        glEnable(GL_DEPTH_TEST);
        // At equal depth the later item wins, which lets a surface be drawn again exactly over
        // itself.
        glDepthFunc(GL_LEQUAL);
        // Both faces are drawn, in step with the mesh shader, which turns the normal towards the
        // eye.
        glDisable(GL_CULL_FACE);

        const GLuint mp = s.meshProgram;
        glUseProgram(mp);
        glUniform1i(s.loc(mp, "uTex"), 0);
        glUniformMatrix4fv(s.loc(mp, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        glUniform3fv(s.loc(mp, "uEye"), 1, glm::value_ptr(pass.eye));
        glUniform3fv(s.loc(mp, "uAmbient"), 1, glm::value_ptr(Vec3(rs.ambient)));
        glUniform1i(s.loc(mp, "uFog"), rs.fog ? 1 : 0);
        glUniform3fv(s.loc(mp, "uFogColor"), 1, glm::value_ptr(Vec3(rs.fogColor)));
        glUniform2f(s.loc(mp, "uFogRange"), rs.fogStart, rs.fogEnd);
        // The shader's light arrays hold four entries, so q.lights must not contain more than
        // four.
        const int lightCount = static_cast<int>(q.lights.size());
        glUniform1i(s.loc(mp, "uLightCount"), lightCount);
        for (int i = 0; i < lightCount; ++i) {
            const LightItem& l = q.lights[static_cast<std::size_t>(i)];
            const std::string idx = "[" + std::to_string(i) + "]";
            glUniform1i(s.loc(mp, ("uLightType" + idx).c_str()), static_cast<int>(l.type));
            glUniform3fv(s.loc(mp, ("uLightPos" + idx).c_str()), 1, glm::value_ptr(l.position));
            glUniform3fv(s.loc(mp, ("uLightDir" + idx).c_str()), 1, glm::value_ptr(l.direction));
            glUniform3fv(s.loc(mp, ("uLightColor" + idx).c_str()), 1, glm::value_ptr(Vec3(l.color)));
            glUniform1f(s.loc(mp, ("uLightRange" + idx).c_str()), l.range);
            glUniform1f(s.loc(mp, ("uLightCos" + idx).c_str()), l.cosHalfAngle);
        }
        // Looked up once per pass because loc() builds a string on each call, which would add up
        // over many items.
        const GLint uModel = s.loc(mp, "uModel"), uNormal = s.loc(mp, "uNormalMat"), uColor = s.loc(mp, "uColor"),
                    uUnlit = s.loc(mp, "uUnlit");
        // No shape has the value -1, so the first item binds its vertex array. Starting over in
        // each pass is necessary because the sky and line steps bind other arrays.
        int boundMesh = -1;
        auto drawItem = [&](MeshShape shape, const Mat4& model, const Color& color, const Texture* tex, bool unlit) {
            const int m = static_cast<int>(shape);
            if (m != boundMesh) {
                glBindVertexArray(s.meshes[static_cast<std::size_t>(m)].vao);
                boundMesh = m;
            }
            // The inverse transpose keeps normals perpendicular under uneven scaling. A scale of
            // (2, 1, 1) halves the normal's x instead of doubling it, and the shader restores unit
            // length.
            const glm::mat3 normalMat = glm::transpose(glm::inverse(glm::mat3(model)));
            glUniformMatrix4fv(uModel, 1, GL_FALSE, glm::value_ptr(model));
            glUniformMatrix3fv(uNormal, 1, GL_FALSE, glm::value_ptr(normalMat));
            glUniform4fv(uColor, 1, glm::value_ptr(color));
            glUniform1i(uUnlit, unlit ? 1 : 0);
            // White stands in for a missing texture, so the shader's multiplication leaves the
            // colour unchanged.
            glBindTexture(GL_TEXTURE_2D, tex ? s.texture(*tex) : white);
            glDrawElements(GL_TRIANGLES, s.meshes[static_cast<std::size_t>(m)].count, GL_UNSIGNED_INT, nullptr);
            ++calls;
        };

        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        for (const DrawItem& d : pass.opaque)
            drawItem(d.mesh, d.model, d.material->color, d.material->texture.get(), d.material->unlit);

        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Blended items are still tested against opaque depth but write none, so they cannot hide
        // each other. How they mix depends on the order of the list.
        glDepthMask(GL_FALSE);
        for (const DrawItem& d : pass.transparent)
            drawItem(d.mesh, d.model, d.material->color, d.material->texture.get(), d.material->unlit);

        // Effect puffs: quads turned to face the camera, or spheres.
        const glm::mat3 camRot = glm::inverse(glm::mat3(pass.view));
        for (const EffectItem& e : pass.effects) {
            // The matrix applies size first, then rotation, then position. The inverse of the
            // view's rotation turns a quad parallel to the screen; a sphere looks the same from
            // any side and skips that step.
            Mat4 model = glm::translate(Mat4(1.0f), e.position);
            if (e.shape == EffectShape::Quad) model *= Mat4(camRot);
            model = glm::scale(model, Vec3(e.size));
            drawItem(e.shape == EffectShape::Quad ? MeshShape::Quad : MeshShape::Sphere, model, e.color,
                     e.shape == EffectShape::Quad ? s.softDisc.get() : nullptr, true);
        }
        // Depth clears obey this mask, so leaving it off would stop the next pass, and the next
        // beginFrame(), from clearing depth.
        glDepthMask(GL_TRUE);

        // Lines arrive as world-space triangles and go out in one call. Blending is still on from
        // the steps above, so translucent lines work, while depth is tested and written again.
        if (!pass.lineTriangles.empty()) {
            glUseProgram(s.lineProgram);
            glUniformMatrix4fv(s.loc(s.lineProgram, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
            glBindVertexArray(s.lineVao);
            glBindBuffer(GL_ARRAY_BUFFER, s.lineVbo);
            glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.lineTriangles.size() * sizeof(LineVertex)),
                         pass.lineTriangles.data(), GL_STREAM_DRAW);
            glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(pass.lineTriangles.size()));
            ++calls;
        }
    }
    // Left on, the last camera's rectangle would clip the interface and the copy made by
    // present().
    glDisable(GL_SCISSOR_TEST);
    glBindVertexArray(0);
    return calls;
}

// Draws the list over the scene using the size from beginFrame(), and returns the number of draw
// calls. Depth testing is off, so list order alone decides what is on top. The textures the quads
// point to must still be alive here.
int GlRenderer::drawUi(const DrawList2D& list) {
    State& s = *s_;
    if (list.quads().empty()) return 0;
    glViewport(0, 0, s.width, s.height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(s.uiProgram);
    glUniform2f(s.loc(s.uiProgram, "uScreen"), static_cast<float>(s.width), static_cast<float>(s.height));
    glUniform1i(s.loc(s.uiProgram, "uTex"), 0);
    glActiveTexture(GL_TEXTURE0);

    auto& v = s.uiVertices;
    v.clear();
    v.reserve(list.quads().size() * 6);
    for (const Quad2D& q : list.quads()) {
        const float x0 = q.rect.x, y0 = q.rect.y, x1 = q.rect.x + q.rect.z, y1 = q.rect.y + q.rect.w;
        const float m = q.alphaMask ? 1.0f : 0.0f;
        const Color& c = q.color;
        const UiVertex a{x0, y0, q.uv.x, q.uv.y, c.x, c.y, c.z, c.w, m};
        const UiVertex b{x1, y0, q.uv.z, q.uv.y, c.x, c.y, c.z, c.w, m};
        const UiVertex d{x1, y1, q.uv.z, q.uv.w, c.x, c.y, c.z, c.w, m};
        const UiVertex e{x0, y1, q.uv.x, q.uv.w, c.x, c.y, c.z, c.w, m};
        // Two triangles share the diagonal from a to d. Six vertices per quad mean that quad i
        // starts at vertex 6 * i, which the draw loop below relies on.
        for (const UiVertex& p : {a, b, d, a, d, e}) v.push_back(p);
    }
    glBindVertexArray(s.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(UiVertex)), v.data(), GL_STREAM_DRAW);

    // One draw per run of quads sharing a texture, in the order given.
    int calls = 0;
    const auto& quads = list.quads();
    std::size_t start = 0;
    // Three glyph quads, a plain one and another glyph make three draws, starting at vertices 0,
    // 18 and 24. Runs are not merged across the plain quad, because that would change which one
    // lies on top.
    while (start < quads.size()) {
        const Texture* tex = quads[start].texture;
        std::size_t end = start + 1;
        while (end < quads.size() && quads[end].texture == tex) ++end;
        // Plain quads have no texture and sample white, so one shader serves them as well.
        glBindTexture(GL_TEXTURE_2D, s.texture(tex ? *tex : *Texture::white()));
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6), static_cast<GLsizei>((end - start) * 6));
        ++calls;
        start = end;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    return calls;
}

// Copies colour at equal size to framebuffer 0, the window's own. The off-screen frame is bound
// again afterwards, so readPixels() and later drawing still use it. Swapping the window's buffers
// is left to the caller.
void GlRenderer::present() {
    State& s = *s_;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, s.width, s.height, 0, 0, s.width, s.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
}

// Returns false and leaves the outputs untouched before the first beginFrame() or when the frame
// has no area. Otherwise rgba is resized to width * height * 4 bytes.
bool GlRenderer::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    State& s = *s_;
    if (!s.fbo || s.width <= 0 || s.height <= 0) return false;
    width = s.width;
    height = s.height;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * height * 4);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.fbo);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL rows run bottom to top; pictures run top to bottom.
    rgba.resize(raw.size());
    // With a height of 3, output row 0 is copied from GL row 2, row 1 from row 1 and row 2 from
    // row 0.
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    for (int y = 0; y < height; ++y)
        std::copy_n(raw.data() + static_cast<std::size_t>(height - 1 - y) * row, row, rgba.data() + static_cast<std::size_t>(y) * row);
    // Blending changes the stored alpha as well: a half-transparent quad over an opaque pixel
    // leaves 0.75, which would show as see-through in a saved picture.
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255; // the frame is opaque
    return true;
}

} // namespace fl
