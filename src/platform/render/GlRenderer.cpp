/*
 * Draws a frame with OpenGL 3.3: shadow map, then each camera's sky, meshes, effects and lines,
 * then the interface on top. A frame runs beginFrame, drawScene, drawUi and present, with the
 * context current throughout. Shared state holds every GL object, and each pass leaves blending,
 * depth writing and texture units as the next one expects, so their order matters. Textures and
 * custom meshes are uploaded when first drawn, again when their version changes, and dropped after
 * long disuse.
 */
#include "platform/render/GlRenderer.h"

#include "platform/core/Log.h"
#include "platform/render/GlShaders.h"
#include "platform/render/MipChain.h"

#include <epoxy/gl.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include <algorithm>
#include <array>
#include <cmath>

namespace fl {
namespace {
using namespace gl_shaders;

// Returns 0 with the driver's log in `error` when the source does not compile; the failed shader
// object is deleted first, so the caller has nothing to free.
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

// Builds a linked program, or returns 0 with the reason in `error`. Each way out deletes the
// shaders made so far, so only the finished program is left for the caller to own.
GLuint program(const char* vs, const char* fs, std::string& error) {
    GLuint v = compile(GL_VERTEX_SHADER, vs, error);
    if (!v) return 0;
    GLuint f = compile(GL_FRAGMENT_SHADER, fs, error);
    if (!f) { glDeleteShader(v); return 0; }
    GLuint p = glCreateProgram();
    glAttachShader(p, v);
    glAttachShader(p, f);
    glLinkProgram(p);
    // Attached shaders are only marked for deletion here; GL frees them together with the program.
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

// One corner of an interface quad, all floats so that init can describe it by offsets. `mask`
// tells the shader the kind of quad: 0 a picture, 1 glyph coverage, 2 plain colour (set in
// drawUi).
struct UiVertex {
    float x, y, u, v, r, g, b, a, mask;
};

// What each instance of a batch carries: placement and colour.
struct Instance {
    // Effects reuse this slot: effectPass puts position and size in the first column and leaves
    // the rest zero.
    Mat4 model;
    Color color;
};

// Approximates sRGB decoding with a power of 2.2, so 0.5 becomes about 0.22. Negative parts are
// raised to zero first, since pow is undefined for them; alpha is dropped.
Vec3 toLinear(const Color& c) { return glm::pow(glm::max(Vec3(c), Vec3(0.0f)), Vec3(2.2f)); }

// Unit 0 holds the material's texture and units 1 to 4 the ground layers, so this is the first one
// free. Nothing else selects it, and the map stays bound through all passes.
constexpr GLuint kShadowUnit = 5;

} // namespace

// All GL names and per-frame scratch buffers of the renderer. A name of 0 means "not made yet",
// which both the lazy creation and release rely on, so a fresh State is always a valid starting
// point.
struct GlRenderer::State {
    // The lit pass's programs by [ground][shadows] (meshFs), each made
    // when a frame first needs it, and the two the view being drawn uses
    // (for other surfaces and for ground).
    GLuint meshPrograms[2][2] = {};
    std::array<GLuint, 2> viewPrograms{};
    GLuint depthProgram = 0, effectProgram = 0, lineProgram = 0, skyProgram = 0, uiProgram = 0;
    // `version` is the mesh data's version at the last upload. `lastUse` is kept up for custom
    // meshes only; the built-in ones stay until release.
    struct GpuMesh { GLuint vao = 0, vbo = 0, ibo = 0; GLsizei count = 0; std::uint64_t version = 0; std::uint64_t lastUse = 0; };
    // Built-in meshes by shape and level of detail (builtinMesh).
    std::array<GpuMesh, kMeshShapeCount * kMeshDetails> meshes{};
    // Each shape owns kMeshDetails slots in a row, whether or not it has that many levels; unused
    // slots keep a vao of 0.
    static std::size_t slot(MeshShape shape, int detail) {
        return static_cast<std::size_t>(shape) * kMeshDetails + static_cast<std::size_t>(detail);
    }
    std::unordered_map<std::uint64_t, GpuMesh> customMeshes;
    GLuint instanceVbo = 0;
    GLuint lineVao = 0, lineVbo = 0, uiVao = 0, uiVbo = 0, emptyVao = 0;
    // Drawn into `drawFbo` (when multisampled, resolved into `frameFbo`):
    // shownFbo() is the frame shown and read back. A software renderer
    // draws straight into the window's buffer unless the frame is kept
    // for a screenshot: each copy costs it a frame's worth of pixels, and
    // its back buffer keeps the last frame after the swap.
    GLuint drawFbo = 0, drawColor = 0, drawDepth = 0, frameFbo = 0, frameColor = 0;
    // 0 means no multisampling: drawFbo is then itself the frame shown, and frameFbo gets no
    // storage.
    int samples = 0;
    bool keepFrame = false;
    bool software = false; // Mesa's software rasterisers
    GLuint shadowFbo = 0, shadowMap = 0;
    float anisotropy = 1.0f;
    int width = 0, height = 0, fboWidth = 0, fboHeight = 0;
    struct GpuTexture { GLuint id = 0; std::uint64_t version = 0; std::uint64_t lastUse = 0; };
    std::unordered_map<std::uint64_t, GpuTexture> textures;
    std::uint64_t frame = 0;
    TexturePtr softDisc;
    // Kept between frames, like `instances`, so their memory is reused instead of allocated for
    // each draw.
    std::vector<UiVertex> uiVertices;
    std::vector<Instance> instances;
    std::unordered_map<std::string, GLint> locations;

    GLuint shownFbo() const { return samples ? frameFbo : drawFbo; }
    bool offScreen() const { return !software || keepFrame; }
    // 0 is the window's own framebuffer.
    GLuint target() const { return offScreen() ? drawFbo : 0; }

    // Looks a uniform up once per program and then answers from the map. A location of -1 is
    // remembered too; GL ignores values set there, so uniforms that a program does not use need no
    // special case.
    GLint loc(GLuint prog, const char* name) {
        const std::string key = std::to_string(prog) + ":" + name;
        auto it = locations.find(key);
        if (it != locations.end()) return it->second;
        const GLint l = glGetUniformLocation(prog, name);
        locations[key] = l;
        return l;
    }

    // `surface` textures are painted pictures on meshes: sRGB, repeating,
    // mipmapped and filtered at grazing angles. Others (the interface,
    // glyphs) are drawn as they are.
    GLuint texture(const Texture& t, bool surface = false) {
        // A texture can be used both ways, and each way needs its own format and filtering, so it
        // gets two entries: id 7 is kept under 14 for the interface and 15 for surfaces.
        GpuTexture& g = textures[t.id() * 2 + (surface ? 1 : 0)];
        g.lastUse = frame;
        // Returns without binding, while an upload below leaves the texture bound to the active
        // unit. Callers therefore choose the unit first and bind the returned name themselves.
        if (g.id && g.version == t.version()) return g.id;
        if (!g.id) glGenTextures(1, &g.id);
        glBindTexture(GL_TEXTURE_2D, g.id);
        // Rows are packed without padding. Under GL's default alignment of 4, a one-channel
        // picture 5 pixels wide would be read in steps of 8 bytes and come out skewed.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const bool alpha = t.channels() == 1;
        // With the sRGB format the GPU decodes colours to linear when sampling, as the lit pass
        // needs. One-channel textures hold plain values and stay undecoded.
        const GLint format = alpha ? GL_R8 : (surface ? GL_SRGB8_ALPHA8 : GL_RGBA8);
        glTexImage2D(GL_TEXTURE_2D, 0, format, t.width(), t.height(), 0, alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE,
                     t.pixels().data());
        if (surface) {
            MipLevel level{t.width(), t.height(), {}};
            const std::uint8_t* above = t.pixels().data();
            // Goes on until both sides are 1: a mipmapped texture whose chain stops early is
            // incomplete, and sampling it gives no picture.
            for (int n = 1; level.width > 1 || level.height > 1; ++n) {
                level = halve(above, level.width, level.height, t.channels(), !alpha);
                glTexImage2D(GL_TEXTURE_2D, n, format, level.width, level.height, 0, alpha ? GL_RED : GL_RGBA,
                             GL_UNSIGNED_BYTE, level.pixels.data());
                // The assignment replaced the buffer this pointed into, so the pointer is taken
                // again before the next level is made from it.
                above = level.pixels.data();
            }
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
            if (anisotropy > 1.0f) glTexParameterf(GL_TEXTURE_2D, GL_TEXTURE_MAX_ANISOTROPY_EXT, anisotropy);
        } else {
            // GL's default minifying filter expects mipmaps, which these textures do not have, so
            // this line is needed for them to be sampled at all.
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        g.version = t.version();
        return g.id;
    }

    // Fills the mesh's buffers and records its layout in its vertex array. The array must be bound
    // first, because it remembers the index buffer bound while it is current. Calling this again
    // for the same mesh replaces the old data.
    void setMeshAttributes(const MeshData& m, GpuMesh& g) {
        glBindVertexArray(g.vao);
        glBindBuffer(GL_ARRAY_BUFFER, g.vbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.vertices.size() * sizeof(MeshVertex)), m.vertices.data(),
                     GL_STATIC_DRAW);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.ibo);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(m.indices.size() * sizeof(std::uint32_t)),
                     m.indices.data(), GL_STATIC_DRAW);
        const auto attrib = [](GLuint index, GLint size, std::size_t offset) {
            glEnableVertexAttribArray(index);
            glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(MeshVertex), reinterpret_cast<void*>(offset));
        };
        attrib(0, 3, offsetof(MeshVertex, position));
        attrib(1, 3, offsetof(MeshVertex, normal));
        attrib(2, 2, offsetof(MeshVertex, uv));
        attrib(3, 4, offsetof(MeshVertex, color));
        // Attributes 4 to 7 are the columns of the instance's matrix and 8 its colour; divisor 1
        // steps them once per instance. Their pointers are left to pointInstances, since they
        // change with each batch.
        for (GLuint i = 4; i <= 8; ++i) {
            glEnableVertexAttribArray(i);
            glVertexAttribDivisor(i, 1);
        }
        g.count = static_cast<GLsizei>(m.indices.size());
    }

    // Finds the GPU copy of an item's mesh. Built-in shapes were uploaded by init, and a detail
    // beyond the shape's last level is clamped: with 3 levels, detail 5 uses level 2. Custom
    // meshes are uploaded here on first use or after a version change, keeping the same GL names.
    GpuMesh& upload(const DrawItem& d) {
        if (!d.custom) return meshes[slot(d.mesh, std::min<int>(d.detail, meshDetailLevels(d.mesh) - 1))];
        GpuMesh& g = customMeshes[d.custom->id()];
        g.lastUse = frame;
        if (g.vao && g.version == d.custom->version()) return g;
        if (!g.vao) {
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
        }
        setMeshAttributes(d.custom->data(), g);
        g.version = d.custom->version();
        return g;
    }

    // Points the bound mesh's per-instance attributes at instance `first`
    // of the instance buffer.
    void pointInstances(std::size_t first) {
        // GL 3.3 has no draw call that starts at a later instance, so the pointers move instead.
        // At 80 bytes an instance, `first` = 3 puts the matrix at byte 240 and the colour at 304.
        // The mesh's vertex array must already be bound, as it stores these pointers.
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        const std::size_t base = first * sizeof(Instance);
        for (GLuint i = 0; i < 4; ++i)
            glVertexAttribPointer(4 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<void*>(base + offsetof(Instance, model) + i * sizeof(Vec4)));
        glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, sizeof(Instance), reinterpret_cast<void*>(base + offsetof(Instance, color)));
    }

    // Replaces the whole buffer, so the instances of an earlier pass are gone once this runs: each
    // pass must draw before the next one uploads.
    void uploadInstances() {
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instances.size() * sizeof(Instance)), instances.data(),
                     GL_STREAM_DRAW);
    }

    void dropUnused() {
        // Textures and meshes not drawn for ten seconds at 60 frames a second go.
        for (auto it = textures.begin(); it != textures.end();) {
            // beginFrame calls this only every 600 frames, so an unused entry really lasts between
            // 601 and 1200 frames. Last drawn in frame 600, it survives the check at 1200 (600 is
            // not above 600) and goes at 1800. If it is drawn again later, it is uploaded afresh.
            if (frame - it->second.lastUse > 600) {
                glDeleteTextures(1, &it->second.id);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
        for (auto it = customMeshes.begin(); it != customMeshes.end();) {
            if (frame - it->second.lastUse > 600) {
                glDeleteBuffers(1, &it->second.vbo);
                glDeleteBuffers(1, &it->second.ibo);
                glDeleteVertexArrays(1, &it->second.vao);
                it = customMeshes.erase(it);
            } else {
                ++it;
            }
        }
    }

    // Sets the material uniforms a batch shares; `program` is the mesh or
    // the depth program.
    void bindMaterial(GLuint prog, const Material& m, bool lit) {
        // The unit is chosen before texture() is called, because an upload in there binds to
        // whichever unit is active.
        glActiveTexture(GL_TEXTURE0);
        // White stands in for a missing texture, so the shader can sample in every case. The depth
        // pass binds it too, as it shares the cutoff setting.
        glBindTexture(GL_TEXTURE_2D, texture(m.texture ? *m.texture : *Texture::white(), true));
        glUniform1f(loc(prog, "uTile"), m.tile);
        glUniform1f(loc(prog, "uCutoff"), m.alphaCutoff);
        if (!lit) return;
        glUniform1i(loc(prog, "uUnlit"), m.unlit ? 1 : 0);
        glUniform1f(loc(prog, "uSpecular"), m.specular);
        // Layers past the limit are ignored, so the loop stays within the units set aside for
        // them.
        const int layers = static_cast<int>(std::min(m.layers.size(), Material::kMaxLayers));
        glUniform1i(loc(prog, "uLayerCount"), layers);
        for (int i = 0; i < layers; ++i) {
            glActiveTexture(GL_TEXTURE1 + static_cast<GLenum>(i));
            const TexturePtr& t = m.layers[static_cast<std::size_t>(i)];
            glBindTexture(GL_TEXTURE_2D, texture(t ? *t : *Texture::white(), true));
        }
        // The other passes bind to the active unit without choosing one, and they expect unit 0.
        glActiveTexture(GL_TEXTURE0);
    }

    // Draws `batches` of `items`, whose instances start at `firstInstance`
    // of the uploaded instance buffer. Returns the calls made.
    // `progs` are the programs for other surfaces and for ground.
    int drawBatches(const std::array<GLuint, 2>& progs, const std::vector<DrawItem>& items,
                    const std::vector<DrawBatch>& batches, std::size_t firstInstance, bool lit) {
        int calls = 0;
        GLuint used = 0;
        bool culling = false;
        for (const DrawBatch& b : batches) {
            // The items of a batch share mesh and material, so the first one speaks for all; only
            // placement and colour differ between instances.
            const DrawItem& head = items[b.first];
            const GLuint prog = progs[head.material->layers.empty() ? 0 : 1];
            // 0 is a program that could not be built: its batches are left out and the rest of the
            // frame is still drawn.
            if (!prog) continue;
            if (prog != used) glUseProgram(used = prog);
            // The back of a closed shape (or of the ground) is hidden by its
            // front, and on a software renderer every triangle set up costs:
            // a lit batch of them skips its back faces, unless one is
            // mirrored (which turns its faces inside out).
            const bool cull = lit && closedAndUnmirrored(items, b);
            // GL is told only about changes. This relies on culling being off on entry, which
            // shadowPass and beginMeshes see to.
            if (cull != culling) {
                culling = cull;
                if (cull) {
                    // The world is seen left-handed (perspectiveLH), so a
                    // face turned out by its normals winds clockwise on screen.
                    glFrontFace(GL_CW);
                    glEnable(GL_CULL_FACE);
                } else {
                    glDisable(GL_CULL_FACE);
                }
            }
            GpuMesh& g = upload(head);
            bindMaterial(prog, *head.material, lit);
            glBindVertexArray(g.vao);
            // Batch positions count from the start of `items`, while the buffer may hold another
            // list before them; `firstInstance` bridges the two.
            pointInstances(firstInstance + b.first);
            glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
            ++calls;
        }
        if (culling) glDisable(GL_CULL_FACE);
        return calls;
    }

    // True when no back face of the batch can be seen. One mirrored item decides for the whole
    // batch, since a single call draws it. Scaling by (-1, 1, 1) gives a determinant of -1 and
    // counts as mirrored; (-1, -1, 1) gives 1, being only a half turn. A flattened item gives 0
    // and keeps both sides as well.
    static bool closedAndUnmirrored(const std::vector<DrawItem>& items, const DrawBatch& b) {
        const DrawItem& head = items[b.first];
        if (head.custom ? !head.custom->frontOnly() : !meshIsClosed(head.mesh)) return false;
        for (std::size_t i = b.first; i < b.first + b.count; ++i)
            if (glm::determinant(glm::mat3(items[i].model)) <= 0) return false;
        return true;
    }

    // The sun's shadow map: depth compared in the lookup, outside it lit.
    bool prepareShadows() {
        // The framebuffer marks that the setup has run. If the depth program failed then, later
        // calls return false from here without building or logging again.
        if (shadowFbo) return depthProgram != 0;
        std::string error;
        depthProgram = program(kMeshVs, kDepthFs, error);
        if (!depthProgram) log::error("render: ", error);
        const int n = RenderQueue::kShadowMapSize;
        glGenTextures(1, &shadowMap);
        glBindTexture(GL_TEXTURE_2D, shadowMap);
        // Depth only, with no pixels supplied: shadowPass clears and fills the map each time it is
        // used.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, n, n, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // With comparison on, linear filtering blends the results of neighbouring comparisons,
        // which softens the shadow's edge.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // A lookup now returns the outcome of the comparison instead of the stored depth: a point
        // no deeper than the nearest caster passes and is lit.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadowFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowMap, 0);
        // There is no colour attachment, and GL 3.3 calls the framebuffer incomplete unless
        // drawing and reading of colour are both switched off.
        glDrawBuffer(GL_NONE);
        glReadBuffer(GL_NONE);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) log::error("render: shadow map incomplete");
        // Setup happens in the middle of a frame, so the frame's own target is bound again.
        glBindFramebuffer(GL_FRAMEBUFFER, target());
        return depthProgram != 0;
    }

    GLuint mesh(bool ground, bool shadows) {
        return made(meshPrograms[ground ? 1 : 0][shadows ? 1 : 0], kMeshVs, meshFs(ground, shadows).c_str());
    }

    GLuint effects() { return made(effectProgram, kEffectVs, kEffectFs); }

    // `p`, made from `vs` and `fs` the first time a frame needs it.
    static GLuint made(GLuint& p, const char* vs, const char* fs) {
        // `p` refers to the slot in State, so the program is built once and found there
        // afterwards. It stays 0 when building fails, and callers skip what would need it.
        if (!p) {
            std::string error;
            p = program(vs, fs, error);
            if (!p) log::error("render: ", error);
        }
        return p;
    }

    void appendInstances(const std::vector<DrawItem>& items) {
        // Keeps the order of `items`, so a batch's `first` is valid both in the list and in the
        // instance buffer.
        for (const DrawItem& d : items) instances.push_back({d.model, d.material->color});
    }

    // The passes of a scene, in the order drawScene runs them; each returns
    // the draw calls it made.
    int shadowPass(const ShadowView& shadow) {
        // Draws the casters' depth as the sun sees them. It sets every state it depends on, since
        // it may follow the interface drawing of the previous frame, and it hands back the frame's
        // target and full viewport.
        glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo);
        glViewport(0, 0, RenderQueue::kShadowMapSize, RenderQueue::kShadowMapSize);
        glDisable(GL_SCISSOR_TEST);
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        // Clearing obeys the depth mask and the scissor, so both must be set before glClear for
        // the whole map to be emptied.
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        glDisable(GL_CULL_FACE);
        glClear(GL_DEPTH_BUFFER_BIT);
        glEnable(GL_POLYGON_OFFSET_FILL);
        // Pushes stored depths slightly away from the sun, more on slanted faces, so that a lit
        // surface does not shadow itself in stripes through rounding.
        glPolygonOffset(1.5f, 3.0f);
        glUseProgram(depthProgram);
        glUniform1i(loc(depthProgram, "uTex"), 0);
        glUniformMatrix4fv(loc(depthProgram, "uViewProj"), 1, GL_FALSE, glm::value_ptr(shadow.viewProj));
        instances.clear();
        appendInstances(shadow.casters);
        uploadInstances();
        // The same depth program serves ground and other surfaces. With `lit` false no face is
        // culled and the light-related material settings are skipped.
        const int calls = drawBatches({depthProgram, depthProgram}, shadow.casters, shadow.batches, 0, false);
        glDisable(GL_POLYGON_OFFSET_FILL);
        glBindFramebuffer(GL_FRAMEBUFFER, target());
        glViewport(0, 0, width, height);
        return calls;
    }

    // Viewport and clear of one camera.
    void beginView(const CameraPass& pass) {
        const Vec4 r = pass.pixelRect;
        glViewport(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.z), static_cast<GLsizei>(r.w));
        glScissor(static_cast<GLint>(r.x), static_cast<GLint>(r.y), static_cast<GLsizei>(r.z), static_cast<GLsizei>(r.w));
        // glClear ignores the viewport but obeys the scissor, so without this a camera covering
        // part of the window would clear the other cameras' pictures.
        glEnable(GL_SCISSOR_TEST);
        if (pass.clear == CameraClear::SolidColor) {
            glClearColor(pass.background.x, pass.background.y, pass.background.z, 1);
            glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        } else if (pass.clear == CameraClear::Depth || pass.clear == CameraClear::Skybox) {
            glClear(GL_DEPTH_BUFFER_BIT);
        }
    }

    int skyPass(const RenderQueue& q, const CameraPass& pass, const Mat4& viewProj) {
        const RenderSettings& rs = q.settings;
        const LightItem* sun = q.sunIndex >= 0 ? &q.lights[static_cast<std::size_t>(q.sunIndex)] : nullptr;
        // With the depth test off nothing is written to the depth buffer either, so the sky stays
        // behind whatever is drawn next.
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_BLEND);
        const GLuint sp = skyProgram;
        glUseProgram(sp);
        // Lets the shader go from a point on the screen back to a direction in the world.
        const Mat4 inv = glm::inverse(viewProj);
        glUniformMatrix4fv(loc(sp, "uInvViewProj"), 1, GL_FALSE, glm::value_ptr(inv));
        glUniform3fv(loc(sp, "uEye"), 1, glm::value_ptr(pass.eye));
        glUniform3fv(loc(sp, "uTop"), 1, glm::value_ptr(Vec3(rs.skyTop)));
        glUniform3fv(loc(sp, "uHorizon"), 1, glm::value_ptr(Vec3(rs.skyHorizon)));
        glUniform3fv(loc(sp, "uHaze"), 1, glm::value_ptr(Vec3(rs.fog ? rs.fogColor : rs.skyHorizon)));
        glUniform1f(loc(sp, "uHazeAmount"), rs.fog ? rs.haze : 0.0f);
        const bool disc = sun && rs.sunSize > 0;
        // A light's direction points away from the sun, so it is turned round to point towards it.
        // Without a sun this is straight up, with a black colour.
        glUniform3fv(loc(sp, "uSunDir"), 1, glm::value_ptr(sun ? -glm::normalize(sun->direction) : Vec3(0, 1, 0)));
        glUniform3fv(loc(sp, "uSunColor"), 1, glm::value_ptr(sun ? Vec3(sun->color) : Vec3(0)));
        // The size is the disc's full angle in degrees, so half of it bounds the disc: a size of 2
        // gives cos 1°, about 0.99985. Without a disc the bound is 1, the cosine of a zero angle.
        glUniform1f(loc(sp, "uSunCos"), disc ? std::cos(glm::radians(rs.sunSize * 0.5f)) : 1.0f);
        // One triangle covers the screen without any vertex data, but the core profile still
        // demands a bound vertex array.
        glBindVertexArray(emptyVao);
        glDrawArrays(GL_TRIANGLES, 0, 3);
        return 1;
    }

    // The mesh programs' camera, lights, fog and shadow, and the instances
    // of the opaque and transparent passes.
    void beginMeshes(const RenderQueue& q, const CameraPass& pass, const Mat4& viewProj, bool shadows) {
        const RenderSettings& rs = q.settings;
        // Undoes what skyPass switched off, before any mesh of this view is drawn.
        glEnable(GL_DEPTH_TEST);
        glDepthFunc(GL_LEQUAL);
        glDisable(GL_CULL_FACE);

        // Light from the sky above, less bounced up from the ground below.
        const Vec3 ambient = toLinear(rs.ambient);
        // Divided by its mean brightness, the sky's colour keeps only its hue: linear (0.2, 0.4,
        // 0.9) has mean 0.5 and gives (0.4, 0.8, 1.8). The floor of 0.05 prevents a division by
        // zero under a black sky.
        const Vec3 skyTint = toLinear(rs.skyTop) / std::max(glm::dot(toLinear(rs.skyTop), Vec3(1.0f / 3.0f)), 0.05f);
        // Only 15% of the tint is mixed in, so (0.4, 0.8, 1.8) becomes (0.91, 0.97, 1.12) before
        // the brightening by 1.2.
        const Vec3 skyAmbient = ambient * glm::mix(Vec3(1.0f), skyTint, 0.15f) * 1.2f;
        const Vec3 groundAmbient = ambient * Vec3(0.55f, 0.5f, 0.45f);
        const Vec3 fog = toLinear(rs.fogColor);
        // The same camera, light and fog in the ground's program and the
        // other surfaces'.
        viewPrograms = {mesh(false, shadows), mesh(true, shadows)};
        // Uniforms belong to a program, so both need the full set. One that failed to build is 0
        // and is passed over; drawBatches leaves out its batches.
        for (const GLuint mp : viewPrograms) {
            if (!mp) continue;
            glUseProgram(mp);
            glUniform1i(loc(mp, "uTex"), 0);
            // uLayer0 to uLayer3 read units 1 to 4, where bindMaterial puts the layers.
            for (int i = 0; i < 4; ++i) glUniform1i(loc(mp, ("uLayer" + std::to_string(i)).c_str()), 1 + i);
            glUniform1i(loc(mp, "uShadowMap"), static_cast<GLint>(kShadowUnit));
            glUniformMatrix4fv(loc(mp, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
            glUniform3fv(loc(mp, "uEye"), 1, glm::value_ptr(pass.eye));
            glUniform3fv(loc(mp, "uSkyAmbient"), 1, glm::value_ptr(skyAmbient));
            glUniform3fv(loc(mp, "uGroundAmbient"), 1, glm::value_ptr(groundAmbient));
            glUniform1i(loc(mp, "uFog"), rs.fog ? 1 : 0);
            glUniform3fv(loc(mp, "uFogLinear"), 1, glm::value_ptr(fog));
            glUniform2f(loc(mp, "uFogRange"), rs.fogStart, rs.fogEnd);
            glUniformMatrix4fv(loc(mp, "uShadowMat"), 1, GL_FALSE, glm::value_ptr(q.shadow.viewProj));
            glUniform1f(loc(mp, "uShadowTexel"), q.shadow.texel);
            glUniform1f(loc(mp, "uShadowReach"), rs.shadowDistance);
            // Negative when the scene has no sun, as skyPass also assumes.
            glUniform1i(loc(mp, "uSun"), q.sunIndex);
            const int lightCount = static_cast<int>(q.lights.size());
            glUniform1i(loc(mp, "uLightCount"), lightCount);
            for (int i = 0; i < lightCount; ++i) {
                const LightItem& l = q.lights[static_cast<std::size_t>(i)];
                // Array elements are set by name, such as "uLightPos[2]"; loc remembers each one,
                // so the driver is asked only once per program.
                const std::string idx = "[" + std::to_string(i) + "]";
                glUniform1i(loc(mp, ("uLightType" + idx).c_str()), static_cast<int>(l.type));
                glUniform3fv(loc(mp, ("uLightPos" + idx).c_str()), 1, glm::value_ptr(l.position));
                glUniform3fv(loc(mp, ("uLightDir" + idx).c_str()), 1, glm::value_ptr(glm::normalize(l.direction)));
                glUniform3fv(loc(mp, ("uLightColor" + idx).c_str()), 1, glm::value_ptr(toLinear(l.color)));
                glUniform1f(loc(mp, ("uLightRange" + idx).c_str()), l.range);
                glUniform1f(loc(mp, ("uLightCos" + idx).c_str()), l.cosHalfAngle);
            }
        }

        // One upload for both mesh passes: the transparent items' instances
        // follow the opaque ones.
        instances.clear();
        appendInstances(pass.opaque);
        appendInstances(pass.transparent);
        uploadInstances();
    }

    // Needs beginMeshes to have run for the same camera, which picks the programs and uploads the
    // instances.
    int opaquePass(const CameraPass& pass) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
        return drawBatches(viewPrograms, pass.opaque, pass.opaqueBatches, 0, true);
    }

    int transparentPass(const CameraPass& pass) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // Transparent surfaces are still tested against the opaque depth but do not hide each
        // other, so they appear in the order given. Depth writing stays off for the effects that
        // follow.
        glDepthMask(GL_FALSE);
        // With 40 opaque items, a transparent batch whose `first` is 5 starts at instance 45.
        return drawBatches(viewPrograms, pass.transparent, pass.transparentBatches, pass.opaque.size(), true);
    }

    // Effect puffs: soft discs facing the camera, or balls; additive ones add
    // their light (flashes), the rest cover what is behind. Like the
    // transparent meshes they write no depth; depth writing is back on after.
    int effectPass(const CameraPass& pass, const Mat4& viewProj) {
        int calls = 0;
        // The effect program is built the first time there is something to draw with it. Blending
        // and the depth test are already on from the mesh passes.
        if (!pass.effects.empty() && effects()) {
            const GLuint ep = effectProgram;
            glUseProgram(ep);
            glUniform1i(loc(ep, "uTex"), 0);
            glUniformMatrix4fv(loc(ep, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
            // Undoes the view's rotation: the first two columns are the camera's right and up in
            // the world, along which the quads are spread to face it.
            const glm::mat3 camRot = glm::inverse(glm::mat3(pass.view));
            glUniform3fv(loc(ep, "uRight"), 1, glm::value_ptr(camRot[0]));
            glUniform3fv(loc(ep, "uUp"), 1, glm::value_ptr(camRot[1]));
            // Overwrites the meshes' instances, so this must come after both mesh passes.
            instances.clear();
            for (const EffectItem& e : pass.effects) {
                Instance in{Mat4(0.0f), e.color};
                in.model[0] = Vec4(e.position, e.size);
                instances.push_back(in);
            }
            uploadInstances();
            for (const DrawBatch& b : pass.effectBatches) {
                const EffectItem& head = pass.effects[b.first];
                const bool quad = head.shape == EffectShape::Quad;
                // Additive puffs keep all of what is behind them and add their colour times alpha;
                // the others replace a share of it equal to their alpha.
                glBlendFunc(GL_SRC_ALPHA, head.additive ? GL_ONE : GL_ONE_MINUS_SRC_ALPHA);
                glUniform1i(loc(ep, "uFacing"), quad ? 1 : 0);
                // Asked for without the surface flag, so the disc's edge is clamped and does not
                // repeat round the border. Balls take plain white, their shape coming from the
                // mesh.
                glBindTexture(GL_TEXTURE_2D, texture(quad ? *softDisc : *Texture::white()));
                GpuMesh& g = meshes[slot(quad ? MeshShape::Quad : MeshShape::Sphere, 0)];
                glBindVertexArray(g.vao);
                pointInstances(b.first);
                glDrawElementsInstanced(GL_TRIANGLES, g.count, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.count));
                ++calls;
            }
            // The lines drawn next blend the ordinary way, whatever the last batch used.
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        // Done even when there were no effects: transparentPass switched it off, and the next
        // glClear of the depth buffer would otherwise do nothing.
        glDepthMask(GL_TRUE);
        return calls;
    }

    // Draws lines already widened into triangles, in world space. It comes last in a view,
    // blending as effectPass left it and tested against the scene's depth.
    int linePass(const CameraPass& pass, const Mat4& viewProj) {
        if (pass.lineTriangles.empty()) return 0;
        glUseProgram(lineProgram);
        glUniformMatrix4fv(loc(lineProgram, "uViewProj"), 1, GL_FALSE, glm::value_ptr(viewProj));
        // Its attributes were tied to lineVbo in init, so refilling that buffer is all a frame has
        // to do.
        glBindVertexArray(lineVao);
        glBindBuffer(GL_ARRAY_BUFFER, lineVbo);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(pass.lineTriangles.size() * sizeof(LineVertex)),
                     pass.lineTriangles.data(), GL_STREAM_DRAW);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(pass.lineTriangles.size()));
        return 1;
    }
};

GlRenderer::GlRenderer() : s_(std::make_unique<State>()) {}
// Frees memory only. State does not delete its GL objects, so release must run before this, while
// the context is still current.
GlRenderer::~GlRenderer() = default;

// Needs a current context. On failure it returns false with the reason in `error`, and objects
// made up to then stay in State for release to delete.
bool GlRenderer::init(std::string& error) {
    // epoxy gives the version as ten times the major number plus the minor, so 33 is 3.3.
    if (epoxy_gl_version() < 33) {
        error = "OpenGL 3.3 is needed, the driver offers " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10);
        return false;
    }
    State& s = *s_;
    // The shadow and effect programs, the lit pass's other variants and the
    // shadow map wait for the first frame that needs them, so a menu's first
    // picture comes sooner.
    s.meshPrograms[0][0] = program(kMeshVs, meshFs(false, false).c_str(), error);
    // Each program is built only if the one before succeeded, so `error` keeps the first failure
    // and the final test covers them all.
    if (s.meshPrograms[0][0]) s.lineProgram = program(kLineVs, kLineFs, error);
    if (s.lineProgram) s.skyProgram = program(kSkyVs, kSkyFs, error);
    if (s.skyProgram) s.uiProgram = program(kUiVs, kUiFs, error);
    if (!s.uiProgram) return false;

    // Sharp ground at grazing angles where the GPU filters anisotropically,
    // and smooth edges where it multisamples; software renderers pay many
    // times over for either, so they do without.
    const char* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    // The name can be null when the query fails, and a std::string must not be built from null.
    const std::string name = renderer ? renderer : "";
    s.software = name.find("llvmpipe") != std::string::npos || name.find("softpipe") != std::string::npos;
    if (!s.software) {
        GLint most = 0;
        glGetIntegerv(GL_MAX_SAMPLES, &most);
        // At most 4 samples: a limit of 8 gives 4 and a limit of 2 gives 2, while 1 would smooth
        // nothing and counts as none.
        s.samples = most >= 2 ? std::min(4, static_cast<int>(most)) : 0;
    }
    // The query below is valid only where the feature exists: in core since 4.6, before that
    // through either extension. Elsewhere anisotropy stays at 1 and texture() leaves the setting
    // alone.
    if (!s.software && (epoxy_gl_version() >= 46 || epoxy_has_gl_extension("GL_EXT_texture_filter_anisotropic") ||
                      epoxy_has_gl_extension("GL_ARB_texture_filter_anisotropic"))) {
        GLfloat most = 1.0f;
        glGetFloatv(GL_MAX_TEXTURE_MAX_ANISOTROPY_EXT, &most);
        s.anisotropy = std::min(most, 8.0f);
    }

    glGenBuffers(1, &s.instanceVbo);
    for (int i = 0; i < kMeshShapeCount; ++i) {
        const auto shape = static_cast<MeshShape>(i);
        // Only the levels a shape really has are uploaded; upload clamps to the same count and so
        // never picks an empty slot.
        for (int detail = 0; detail < meshDetailLevels(shape); ++detail) {
            auto& g = s.meshes[State::slot(shape, detail)];
            glGenVertexArrays(1, &g.vao);
            glGenBuffers(1, &g.vbo);
            glGenBuffers(1, &g.ibo);
            s.setMeshAttributes(builtinMesh(shape, detail), g);
        }
    }

    glGenVertexArrays(1, &s.lineVao);
    glBindVertexArray(s.lineVao);
    glGenBuffers(1, &s.lineVbo);
    // A vertex attribute remembers the buffer bound at the time its pointer is set, so the buffer
    // comes before the pointers.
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
    // Locations 0 to 3 are position, texture coordinates, colour and mask, and must match the
    // interface's vertex shader.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, u)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, r)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, sizeof(UiVertex), reinterpret_cast<void*>(offsetof(UiVertex, mask)));

    glGenVertexArrays(1, &s.emptyVao);
    glBindVertexArray(0);

    // Effects drawn as quads use a soft disc: full in the middle, fading out.
    const int d = 64;
    s.softDisc = std::make_shared<Texture>(d, d, 4);
    auto px = s.softDisc->mutablePixels();
    for (int y = 0; y < d; ++y)
        for (int x = 0; x < d; ++x) {
            // Maps pixel centres to -1..1, so the disc is symmetric: column 0 lands at about
            // -0.984 and column 63 at 0.984.
            const float dx = (x + 0.5f) / d * 2 - 1, dy = (y + 0.5f) / d * 2 - 1;
            // 1 in the centre, falling to 0 at the rim; the corners lie beyond it and are clamped
            // to 0.
            const float a = std::clamp(1.0f - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
            std::uint8_t* p = &px[static_cast<std::size_t>((y * d + x) * 4)];
            p[0] = p[1] = p[2] = 255;
            // Smooths the fade at both ends: halfway out a is 0.5, and 0.25 * 2 * 255 gives an
            // alpha of 127. The colour is white throughout, so the effect's own colour decides the
            // tint.
            p[3] = static_cast<std::uint8_t>(a * a * (3.0f - 2.0f * a) * 255);
        }
    s.softDisc->touch();
    return true;
}

// Deletes every GL object and needs the context that made them to be current. Names still 0, such
// as a shadow map no frame needed, are ignored by GL's delete calls.
void GlRenderer::release() {
    State& s = *s_;
    for (auto& [id, t] : s.textures) glDeleteTextures(1, &t.id);
    s.textures.clear();
    auto dropMesh = [](State::GpuMesh& m) {
        glDeleteBuffers(1, &m.vbo);
        glDeleteBuffers(1, &m.ibo);
        glDeleteVertexArrays(1, &m.vao);
    };
    // Shapes with fewer levels leave empty slots, which are skipped.
    for (auto& m : s.meshes)
        if (m.vao) dropMesh(m);
    for (auto& [id, m] : s.customMeshes) dropMesh(m);
    glDeleteBuffers(1, &s.instanceVbo);
    glDeleteBuffers(1, &s.lineVbo);
    glDeleteBuffers(1, &s.uiVbo);
    glDeleteVertexArrays(1, &s.lineVao);
    glDeleteVertexArrays(1, &s.uiVao);
    glDeleteVertexArrays(1, &s.emptyVao);
    glDeleteFramebuffers(1, &s.drawFbo);
    glDeleteFramebuffers(1, &s.frameFbo);
    glDeleteFramebuffers(1, &s.shadowFbo);
    glDeleteTextures(1, &s.shadowMap);
    glDeleteRenderbuffers(1, &s.drawColor);
    glDeleteRenderbuffers(1, &s.drawDepth);
    glDeleteRenderbuffers(1, &s.frameColor);
    for (auto& byShadows : s.meshPrograms)
        for (GLuint p : byShadows) glDeleteProgram(p);
    for (GLuint p : {s.depthProgram, s.effectProgram, s.lineProgram, s.skyProgram, s.uiProgram}) glDeleteProgram(p);
    // Sets all names back to 0 and empties the caches, so nothing deleted can be used or deleted
    // again. The choices made by init and keepFrames are reset as well.
    s = State{};
}

void GlRenderer::beginFrame(int width, int height) {
    State& s = *s_;
    ++s.frame;
    // Runs before anything is drawn, so no texture or mesh can vanish in the middle of a frame.
    if (s.frame % 600 == 0) s.dropUnused();
    s.width = width;
    s.height = height;
    // Storage is made on the first off-screen frame and again whenever the window's size changes;
    // the names are kept. When drawing straight into the window, none of this is made.
    if (s.offScreen() && (!s.drawFbo || s.fboWidth != width || s.fboHeight != height)) {
        if (!s.drawFbo) {
            glGenFramebuffers(1, &s.drawFbo);
            glGenFramebuffers(1, &s.frameFbo);
            glGenRenderbuffers(1, &s.drawColor);
            glGenRenderbuffers(1, &s.drawDepth);
            glGenRenderbuffers(1, &s.frameColor);
        }
        // A multisampled picture cannot be read back directly, so a single-sampled buffer of the
        // same size receives the resolved one.
        if (s.samples) {
            glBindRenderbuffer(GL_RENDERBUFFER, s.frameColor);
            glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
            glBindFramebuffer(GL_FRAMEBUFFER, s.frameFbo);
            glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.frameColor);
        }
        glBindRenderbuffer(GL_RENDERBUFFER, s.drawColor);
        // With 0 samples this makes ordinary storage, so one path serves both cases.
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s.samples, GL_RGBA8, width, height);
        glBindRenderbuffer(GL_RENDERBUFFER, s.drawDepth);
        glRenderbufferStorageMultisample(GL_RENDERBUFFER, s.samples, GL_DEPTH_COMPONENT24, width, height);
        glBindFramebuffer(GL_FRAMEBUFFER, s.drawFbo);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, s.drawColor);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, s.drawDepth);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) log::error("render: off-screen frame incomplete");
        s.fboWidth = width;
        s.fboHeight = height;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, s.target());
    glViewport(0, 0, width, height);
    // A scissor left on would confine the clear to one camera's rectangle.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(0, 0, 0, 1);
    glClearDepth(1.0);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// Draws all cameras in the order of the queue into the target beginFrame bound, and returns the
// number of draw calls.
int GlRenderer::drawScene(const RenderQueue& q) {
    State& s = *s_;
    int calls = 0;
    // The sun's shadow map first, from the casters around the main view.
    const bool shadows = q.shadow.enabled && !q.shadow.casters.empty() && s.prepareShadows();
    if (shadows) calls += s.shadowPass(q.shadow);
    // Bound once for all cameras. If no map was ever made this binds 0, and the programs chosen by
    // beginMeshes are then the variants without shadows.
    glActiveTexture(GL_TEXTURE0 + kShadowUnit);
    glBindTexture(GL_TEXTURE_2D, s.shadowMap);
    glActiveTexture(GL_TEXTURE0);

    for (const CameraPass& pass : q.passes) {
        const Mat4 viewProj = pass.projection * pass.view;
        s.beginView(pass);
        if (pass.clear == CameraClear::Skybox) calls += s.skyPass(q, pass, viewProj);
        s.beginMeshes(q, pass, viewProj, shadows);
        calls += s.opaquePass(pass);
        calls += s.transparentPass(pass);
        calls += s.effectPass(pass, viewProj);
        calls += s.linePass(pass, viewProj);
    }
    // The last camera's rectangle must not clip the interface, which covers the whole window.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glBindVertexArray(0);
    return calls;
}

int GlRenderer::drawUi(const DrawList2D& list) {
    State& s = *s_;
    if (list.quads().empty()) return 0;
    // A camera may have left a smaller viewport behind.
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
    // Two triangles of three corners for each quad, written out without an index buffer.
    v.reserve(list.quads().size() * 6);
    for (const Quad2D& q : list.quads()) {
        const float x0 = q.rect.x, y0 = q.rect.y, x1 = q.rect.x + q.rect.z, y1 = q.rect.y + q.rect.w;
        const float m = !q.texture ? 2.0f : (q.alphaMask ? 1.0f : 0.0f);
        const Color& c = q.color;
        // Corners run clockwise from the top left: a, b, d, e. A rect of {10, 20, 30, 40} spans x
        // 10 to 40 and y 20 to 60, and its triangles are a-b-d and a-d-e.
        const UiVertex a{x0, y0, q.uv.x, q.uv.y, c.x, c.y, c.z, c.w, m};
        const UiVertex b{x1, y0, q.uv.z, q.uv.y, c.x, c.y, c.z, c.w, m};
        const UiVertex d{x1, y1, q.uv.z, q.uv.w, c.x, c.y, c.z, c.w, m};
        const UiVertex e{x0, y1, q.uv.x, q.uv.w, c.x, c.y, c.z, c.w, m};
        for (const UiVertex& p : {a, b, d, a, d, e}) v.push_back(p);
    }
    glBindVertexArray(s.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, s.uiVbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(v.size() * sizeof(UiVertex)), v.data(), GL_STREAM_DRAW);

    // One draw per run of quads sharing a texture, in the order given.
    int calls = 0;
    const auto& quads = list.quads();
    const std::vector<std::size_t> starts = list.runStarts();
    for (std::size_t r = 0; r < starts.size(); ++r) {
        const std::size_t start = starts[r];
        // The last run has no successor and ends with the list.
        const std::size_t end = r + 1 < starts.size() ? starts[r + 1] : quads.size();
        const Texture* tex = nullptr;
        // A run may open with plain quads, so its texture is that of the first quad that has one.
        for (std::size_t i = start; i < end && !tex; ++i) tex = quads[i].texture;
        // A run of plain quads alone still gets a valid texture bound.
        glBindTexture(GL_TEXTURE_2D, s.texture(tex ? *tex : *Texture::white()));
        // Quads become vertices six at a time: a run of quads 3 and 4 draws 12 vertices from
        // vertex 18.
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(start * 6), static_cast<GLsizei>((end - start) * 6));
        ++calls;
    }
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    return calls;
}

bool GlRenderer::software() const { return s_->software; }

void GlRenderer::present() {
    State& s = *s_;
    if (!s.offScreen()) return; // drawn where it is shown
    // Resolving into frameFbo first gives one finished picture, which is both copied to the window
    // and left for readPixels.
    if (s.samples) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, s.drawFbo);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, s.frameFbo);
        glBlitFramebuffer(0, 0, s.width, s.height, 0, 0, s.width, s.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.shownFbo());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, s.width, s.height, 0, 0, s.width, s.height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    // The window's buffer must not stay bound, or later drawing would miss the off-screen frame.
    glBindFramebuffer(GL_FRAMEBUFFER, s.drawFbo);
}

// Call it between frames: the next beginFrame makes the off-screen buffers. It matters only on a
// software renderer, since others always draw off screen.
void GlRenderer::keepFrames() { s_->keepFrame = true; }

bool GlRenderer::readPixels(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    State& s = *s_;
    // Without an off-screen frame there is nothing to read; a software renderer needs keepFrames
    // and a new frame first.
    if (!s.drawFbo || s.width <= 0 || s.height <= 0) return false;
    width = s.width;
    height = s.height;
    std::vector<std::uint8_t> raw(static_cast<std::size_t>(width) * height * 4);
    // With multisampling this holds the picture as of the last present, which does the resolving,
    // so call this after it.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, s.shownFbo());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    // GL rows run bottom to top; pictures run top to bottom.
    rgba.resize(raw.size());
    const std::size_t row = static_cast<std::size_t>(width) * 4;
    // With a height of 3, row 0 of the result comes from GL's row 2 and row 2 from its row 0.
    for (int y = 0; y < height; ++y)
        std::copy_n(raw.data() + static_cast<std::size_t>(height - 1 - y) * row, row, rgba.data() + static_cast<std::size_t>(y) * row);
    for (std::size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255; // the frame is opaque
    return true;
}

} // namespace fl
