/*
 * Draws batches of triangles through OpenGL, into an off-screen image of the window or into render
 * textures. CreateGlDevice makes a context and one device; a frame is then BeginFrame, a BeginPass
 * for each target followed by its Draw calls, and EndFrame, which copies the off-screen image to
 * the window. Draw relies on the framebuffer, view scale and target height that BeginPass left
 * behind. Textures reach the GPU through Prepare, which hangs a GlTexture on the engine's Texture
 * and uploads again when their revisions differ.
 */
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/base/Assert.h"
#include "engine/base/Log.h"
#include "engine/render/GraphicsDevice.h"
#include "engine/render/gl/GlFunctions.h"
#include "engine/render/gl/GlPrograms.h"

namespace engine {
namespace {

class GlDevice;

// Textures outlive renderers (they sit in the resource cache), so a GPU copy
// deletes its GL objects only while the device that made it still exists.
GlDevice* liveDevice = nullptr;
// Raised before use, so the first device gets 1 and no id is handed out twice. A copy left over
// from a destroyed device therefore cannot match a later one.
std::uint64_t lastContextId = 0;

// The GPU side of one texture, with a framebuffer only if it is drawn into. The gl pointer leads
// into the device that made the copy and outlasts its target when that device goes first, so
// Release compares context ids before following it.
struct GlTexture final : GpuTexture {
  GLuint texture = 0;
  GLuint framebuffer = 0;
  int width = 0;
  int height = 0;
  const gl::Functions* gl = nullptr;
  ~GlTexture() override { Release(); }
  void Release();
};

class GlDevice final : public GraphicsDevice {
 public:
  // programs_ receives gl_ while its entries are still null; Init has to load them before a
  // program is built.
  GlDevice(SDL_Window* window, SDL_GLContext context, bool es)
      : window_(window), context_(context), programs_(gl_, es) {}
  ~GlDevice() override;

  bool Init();
  bool IsNull() const override { return false; }
  std::string Describe() const override { return description_; }
  int screenWidth() const override { return screen_.width; }
  int screenHeight() const override { return screen_.height; }
  void BeginFrame() override;
  void BeginPass(const RenderPass& pass) override;
  void Draw(const DrawBatch& batch) override;
  void EndFrame() override;
  void Finish() override { gl_.Finish(); }
  std::vector<std::uint8_t> ReadPixels(const RenderTexture* target) override;

  std::uint64_t contextId() const { return contextId_; }

 private:
  GlTexture& Prepare(const Texture& texture);
  void Allocate(GlTexture& gpu, const Texture& texture, const void* pixels);
  void MakeFramebuffer(GlTexture& gpu);
  void ResizeScreen(int width, int height);
  void SetSampling(const Texture& texture);
  void ClearTransparent(const GlTexture& target);

  SDL_Window* window_;
  // Owned: the destructor deletes it, also after a failed Init.
  SDL_GLContext context_;
  gl::Functions gl_;
  gl::Programs programs_;
  std::uint64_t contextId_ = ++lastContextId;
  std::string description_;
  GLuint vertexArray_ = 0, vertexBuffer_ = 0, indexBuffer_ = 0;
  // The screen is drawn into its own framebuffer and copied to the window at
  // the end of the frame, so it can be read back whenever asked.
  GlTexture screen_;
  std::shared_ptr<Texture> white_ = Texture::Filled("white", 1, 1, Color::White());
  float targetHeight_ = 1;
  float view_[4] = {1, 1, 0, 0};  // view units to clip space: scale x, y, offset x, y
};

void GlTexture::Release() {
  if (liveDevice && liveDevice->contextId() == context) {
    if (framebuffer) gl->DeleteFramebuffers(1, &framebuffer);
    if (texture) gl->DeleteTextures(1, &texture);
  }
  // Zeroed names make a repeated Release harmless, as when the destructor runs after an explicit
  // call.
  texture = framebuffer = 0;
}

// Needs the new context to be current. A missing entry point ends it before a GL object exists and
// before liveDevice is set, which is how the destructor knows it has no buffers to delete.
bool GlDevice::Init() {
  const char* missing = nullptr;
  if (!gl_.Load(SDL_GL_GetProcAddress, &missing)) {
    LogError(std::string("Renderer: the GL context lacks ") + missing);
    return false;
  }
  description_ = std::string("GL ") + reinterpret_cast<const char*>(gl_.GetString(GL_VERSION)) + " on " +
                 reinterpret_cast<const char*>(gl_.GetString(GL_RENDERER));
  gl_.GenVertexArrays(1, &vertexArray_);
  gl_.GenBuffers(1, &vertexBuffer_);
  gl_.GenBuffers(1, &indexBuffer_);
  gl_.BindVertexArray(vertexArray_);
  gl_.BindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
  gl_.BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer_);
  gl_.EnableVertexAttribArray(gl::ATTRIBUTE_POSITION);
  gl_.EnableVertexAttribArray(gl::ATTRIBUTE_TEXCOORD);
  gl_.EnableVertexAttribArray(gl::ATTRIBUTE_COLOR);
  // An attribute pointer records the array buffer bound at this moment, so the buffers are bound
  // first. Draw only refills them and does not describe the layout again.
  gl_.VertexAttribPointer(gl::ATTRIBUTE_POSITION, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, position)));
  gl_.VertexAttribPointer(gl::ATTRIBUTE_TEXCOORD, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, uv)));
  // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
  gl_.VertexAttribPointer(gl::ATTRIBUTE_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                          reinterpret_cast<const void*>(offsetof(Vertex, color)));
  gl_.PixelStorei(GL_UNPACK_ALIGNMENT, 1);
  gl_.PixelStorei(GL_PACK_ALIGNMENT, 1);
  gl_.Enable(GL_BLEND);
  // Alpha uses a factor of one so that it adds up as coverage. Red at alpha 0.5 over a transparent
  // target stores colour 0.5 and alpha 0.5, which is premultiplied, and MainTex gets the red back
  // as 0.5 / 0.5 = 1. With the source alpha as factor the stored alpha would be 0.25.
  gl_.BlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  screen_.context = contextId_;
  screen_.gl = &gl_;
  liveDevice = this;
  // Gives the screen a size and a framebuffer at once, so a pass or a read works before the first
  // regular BeginFrame.
  BeginFrame();
  return true;
}

GlDevice::~GlDevice() {
  if (liveDevice == this) {
    gl_.DeleteBuffers(1, &vertexBuffer_);
    gl_.DeleteBuffers(1, &indexBuffer_);
    gl_.DeleteVertexArrays(1, &vertexArray_);
    // Released while liveDevice is still set. The destructor of screen_ runs after this body, when
    // liveDevice is null and Release skips its GL calls.
    screen_.Release();
    liveDevice = nullptr;
  }
  SDL_GL_DeleteContext(context_);
}

void GlDevice::ResizeScreen(int width, int height) {
  if (screen_.texture && screen_.width == width && screen_.height == height) return;
  screen_.Release();
  screen_.width = width;
  screen_.height = height;
  gl_.GenTextures(1, &screen_.texture);
  gl_.BindTexture(GL_TEXTURE_2D, screen_.texture);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
  MakeFramebuffer(screen_);
}

void GlDevice::BeginFrame() {
  stats_ = {};
  int width = 0, height = 0;
  SDL_GL_GetDrawableSize(window_, &width, &height);
  // A window can report a zero size, and a texture without width or height cannot back a complete
  // framebuffer, so each side is at least 1.
  ResizeScreen(std::max(width, 1), std::max(height, 1));
}

// Leaves the new framebuffer bound, so a caller in the middle of a pass must put the old one back,
// as Prepare does. An incomplete framebuffer is logged but kept, so the same target is not rebuilt
// and logged again on its next use.
void GlDevice::MakeFramebuffer(GlTexture& gpu) {
  gl_.GenFramebuffers(1, &gpu.framebuffer);
  gl_.BindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer);
  gl_.FramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.texture, 0);
  if (gl_.CheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
    LogError("Renderer: a " + std::to_string(gpu.width) + "x" + std::to_string(gpu.height) +
             " render target is incomplete; drawing into it is lost");
  }
}

void GlDevice::ClearTransparent(const GlTexture& target) {
  gl_.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  // A clear obeys the scissor box, and the previous batch may have left one on. Draw sets its own
  // scissor after its textures are prepared, so switching it off here does not disturb the batch.
  gl_.Disable(GL_SCISSOR_TEST);
  gl_.ClearColor(0, 0, 0, 0);
  gl_.Clear(GL_COLOR_BUFFER_BIT);
}

void GlDevice::SetSampling(const Texture& texture) {
  GLint filter = texture.filterMode() == FilterMode::Point ? GL_NEAREST : GL_LINEAR;
  GLint wrap = texture.wrapMode() == WrapMode::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
  // Only level 0 is uploaded, so the filter must be one without mipmaps; GL's initial minifying
  // filter would leave the texture incomplete for sampling.
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  gl_.TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Works on the texture unit that is active and leaves the texture bound there. A resize keeps the
// GL name, so a framebuffer that has it attached carries on with the new storage. Null pixels
// reserve storage with undefined content, which the caller has to clear.
void GlDevice::Allocate(GlTexture& gpu, const Texture& texture, const void* pixels) {
  if (!gpu.texture) gl_.GenTextures(1, &gpu.texture);
  gl_.BindTexture(GL_TEXTURE_2D, gpu.texture);
  SetSampling(texture);
  gl_.TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.width(), texture.height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  gpu.width = texture.width();
  gpu.height = texture.height();
  ++stats_.textureUploads;
}

// Returns this device's copy, made or refreshed as needed. It may change the texture binding of
// the active unit, so Draw binds the result after the call.
GlTexture& GlDevice::Prepare(const Texture& texture) {
  // Only this device stamps a copy with its context id, so such a copy is one
  // of its GlTextures; anything else is replaced.
  GpuTexture* held = texture.gpu();
  auto* gpu = held && held->context == contextId_ ? static_cast<GlTexture*>(held) : nullptr;
  if (!gpu) {
    auto made = std::make_unique<GlTexture>();
    made->context = contextId_;
    made->gl = &gl_;
    // A plain texture is first uploaded because its revision differs from this 0, so a Texture
    // must have a nonzero revision by the time it is drawn.
    made->revision = 0;
    gpu = made.get();
    texture.SetGpu(std::move(made));
  }
  if (texture.IsRenderTarget()) {
    // Cameras own its pixels; only the sampling follows the texture.
    if (!gpu->texture || gpu->width != texture.width() || gpu->height != texture.height()) {
      // A target first met while another is drawn into leaves that one bound.
      GLint bound = 0;
      gl_.GetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
      // A blank target starts transparent by a clear, not from a screenful of zeros in memory.
      Allocate(*gpu, texture, texture.blank() ? nullptr : texture.pixels().data());
      if (!gpu->framebuffer) MakeFramebuffer(*gpu);
      if (texture.blank()) ClearTransparent(*gpu);
      gl_.BindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(bound));
    } else if (gpu->revision != texture.revision()) {
      gl_.BindTexture(GL_TEXTURE_2D, gpu->texture);
      SetSampling(texture);
    }
  } else if (gpu->revision != texture.revision()) {
    Allocate(*gpu, texture, texture.pixels().data());
  }
  gpu->revision = texture.revision();
  return *gpu;
}

void GlDevice::BeginPass(const RenderPass& pass) {
  ++stats_.passes;
  const GlTexture& target = pass.target ? Prepare(*pass.target) : screen_;
  // Bound after Prepare, which puts back the framebuffer it found when it has to create storage.
  gl_.BindFramebuffer(GL_FRAMEBUFFER, target.framebuffer);
  gl_.Viewport(0, 0, target.width, target.height);
  gl_.Disable(GL_SCISSOR_TEST);
  targetHeight_ = static_cast<float>(target.height);
  if (pass.clear) {
    gl_.ClearColor(pass.clearColor.r, pass.clearColor.g, pass.clearColor.b, pass.clearColor.a);
    gl_.Clear(GL_COLOR_BUFFER_BIT);
  }
  // Maps the view rectangle to clip space, -1 to 1. For x = 10 and width = 20 the scale is 0.1 and
  // the offset -1 - 10 * 0.1 = -2, so 10 lands on -1 and 30 on 1. An empty view gets scale 0,
  // which collapses the triangles so that nothing is drawn.
  float sx = pass.view.width > 0 ? 2.0f / pass.view.width : 0.0f;
  float sy = pass.view.height > 0 ? 2.0f / pass.view.height : 0.0f;
  view_[0] = sx, view_[1] = sy, view_[2] = -1.0f - pass.view.x * sx, view_[3] = -1.0f - pass.view.y * sy;
}

void GlDevice::Draw(const DrawBatch& batch) {
  ENGINE_ASSERT(batch.material != nullptr, "a draw batch needs a material");
  if (batch.indices.empty()) return;
  ++stats_.batches;
  stats_.triangles += static_cast<int>(batch.indices.size() / 3);
  const Material& material = *batch.material;
  const MaterialProperties* overrides = batch.overrides;
  // The batch's overrides win over the material, and the shader's own default comes last. An
  // "_Outline" of 1 in the overrides thus outlines one batch while others sharing the material
  // stay plain.
  auto floatValue = [&](const std::string& name, float fallback) {
    if (overrides && overrides->HasFloat(name)) return overrides->GetFloat(name);
    return material.GetFloat(name, fallback);
  };
  auto colorValue = [&](const std::string& name, Color fallback) {
    if (overrides && overrides->HasColor(name)) return overrides->GetColor(name);
    return material.GetColor(name, fallback);
  };
  auto textureValue = [&](const std::string& name) {
    if (overrides && overrides->HasTexture(name)) return overrides->GetTexture(name);
    return material.GetTexture(name);
  };

  const gl::Program& program = programs_.Get(material.shader());
  gl_.UseProgram(program.id);
  gl_.Uniform4f(program.view, view_[0], view_[1], view_[2], view_[3]);
  gl_.Uniform1f(program.targetHeight, targetHeight_);
  // "_Color" is declared in the prelude shared by all fragment shaders, not in a shader's own
  // list, so it is set apart from the loops below.
  Color tint = colorValue("_Color", Color::White());
  gl_.Uniform4f(program.color, tint.r, tint.g, tint.b, tint.a);
  const ShaderSource& source = *program.source;
  for (std::size_t i = 0; i < source.floats.size(); ++i) {
    gl_.Uniform1f(program.floats[i], floatValue(source.floats[i].first, source.floats[i].second));
  }
  for (std::size_t i = 0; i < source.colors.size(); ++i) {
    Color c = colorValue(source.colors[i].first, source.colors[i].second);
    gl_.Uniform4f(program.colors[i], c.r, c.g, c.b, c.a);
  }

  // Holds a reference to the material's texture until the draw is done, since main is only a raw
  // pointer.
  std::shared_ptr<Texture> materialMain;
  const Texture* main = batch.mainTexture;
  if (!main) {
    materialMain = textureValue("_MainTex");
    main = materialMain ? materialMain.get() : white_.get();
  }
  gl_.ActiveTexture(GL_TEXTURE0);
  gl_.BindTexture(GL_TEXTURE_2D, Prepare(*main).texture);
  gl_.Uniform1i(program.mainTex, 0);
  gl_.Uniform2f(program.texelSize, 1.0f / main->width(), 1.0f / main->height());
  gl_.Uniform1f(program.mainPremultiplied, main->IsRenderTarget() ? 1.0f : 0.0f);
  for (std::size_t i = 0; i < source.textures.size(); ++i) {
    std::shared_ptr<Texture> texture = textureValue(source.textures[i]);
    // Unit 0 belongs to the main texture, so the first extra texture goes to unit 1.
    GLint unit = static_cast<GLint>(i + 1);
    gl_.ActiveTexture(GL_TEXTURE0 + unit);
    gl_.BindTexture(GL_TEXTURE_2D, Prepare(texture ? *texture : *white_).texture);
    gl_.Uniform1i(program.textures[i], unit);
  }
  gl_.ActiveTexture(GL_TEXTURE0);

  if (batch.scissor) {
    gl_.Enable(GL_SCISSOR_TEST);
    // GL counts the box in pixels from the lower left corner of the target and rejects negative
    // sizes with an error. Clamping them to 0 makes such a box clip everything instead.
    gl_.Scissor(batch.scissor->x, batch.scissor->y, std::max(batch.scissor->width, 0),
                std::max(batch.scissor->height, 0));
  } else {
    gl_.Disable(GL_SCISSOR_TEST);
  }
  // The index buffer binding is part of the vertex array, while the vertex buffer has stayed bound
  // since Init; both uploads below depend on that.
  gl_.BindVertexArray(vertexArray_);
  gl_.BufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.vertices.size_bytes()), batch.vertices.data(),
                 GL_STREAM_DRAW);
  gl_.BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(batch.indices.size_bytes()), batch.indices.data(),
                 GL_STREAM_DRAW);
  // With an index buffer bound, the null pointer means offset 0 into it. The type requires 32-bit
  // indices.
  gl_.DrawElements(GL_TRIANGLES, static_cast<GLsizei>(batch.indices.size()), GL_UNSIGNED_INT, nullptr);
}

void GlDevice::EndFrame() {
  // A blit obeys the scissor box too, and the last batch's box would leave the rest of the window
  // uncopied.
  gl_.Disable(GL_SCISSOR_TEST);
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, screen_.framebuffer);
  gl_.BindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  gl_.BlitFramebuffer(0, 0, screen_.width, screen_.height, 0, 0, screen_.width, screen_.height, GL_COLOR_BUFFER_BIT,
                      GL_NEAREST);
  SDL_GL_SwapWindow(window_);
  // One check a frame: the error may come from any GL call since the previous check.
  if (GLenum error = gl_.GetError(); error != GL_NO_ERROR) {
    LogError("Renderer: GL error " + std::to_string(error) + " in the frame");
  }
}

// Returns four bytes per pixel, so a 2x2 target gives 16. What is read from GL has its bottom row
// first. Null asks for the screen image, which survives EndFrame because the window only gets a
// copy.
std::vector<std::uint8_t> GlDevice::ReadPixels(const RenderTexture* target) {
  const GlTexture* gpu = &screen_;
  if (target) {
    gpu = dynamic_cast<const GlTexture*>(target->gpu());
    // Never drawn into: its pixels are the ones it was made with.
    if (!gpu || gpu->context != contextId_ || !gpu->framebuffer) {
      return {target->pixels().begin(), target->pixels().end()};
    }
  }
  // Widening the width first does the whole product in size_t, so a large target does not overflow
  // int.
  std::vector<std::uint8_t> pixels(static_cast<std::size_t>(gpu->width) * gpu->height * 4);
  gl_.BindFramebuffer(GL_READ_FRAMEBUFFER, gpu->framebuffer);
  gl_.ReadPixels(0, 0, gpu->width, gpu->height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  return pixels;
}

// Desktop GL 3.3 core first, then GLES 3.0 (phones, some headless drivers).
SDL_GLContext CreateContext(SDL_Window* window, bool& es) {
  struct Attempt {
    int profile, major, minor;
  };
#ifdef __EMSCRIPTEN__
  // The browser's WebGL 2 is GLES 3.0, and nothing else.
  constexpr Attempt ATTEMPTS[] = {{SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
#else
  constexpr Attempt ATTEMPTS[] = {{SDL_GL_CONTEXT_PROFILE_CORE, 3, 3}, {SDL_GL_CONTEXT_PROFILE_ES, 3, 0}};
#endif
  // SDL reads these attributes when it creates the context, so they are set before each attempt.
  // All three are written every time, leaving nothing over from a failed one. es is written only
  // on success.
  for (Attempt attempt : ATTEMPTS) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, attempt.profile);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, attempt.major);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, attempt.minor);
    if (SDL_GLContext context = SDL_GL_CreateContext(window)) {
      es = attempt.profile == SDL_GL_CONTEXT_PROFILE_ES;
      return context;
    }
  }
  return nullptr;
}

}  // namespace

// Returns null when there is no window, another device is alive, no context can be made or an
// entry point is missing. The check for a live device comes before CreateContext, because a new
// context would become current and take over the running device's GL calls.
std::unique_ptr<GraphicsDevice> CreateGlDevice(SDL_Window* window) {
  if (!window) return nullptr;
  if (liveDevice) {
    LogError("Renderer: a GL renderer already exists; only one at a time");
    return nullptr;
  }
  bool es = false;
  SDL_GLContext context = CreateContext(window, es);
  if (!context) {
    LogWarning(std::string("Renderer: no GL context (") + SDL_GetError() + ")");
    return nullptr;
  }
  // The device owns the context from here on, so the early return after a failed Init also deletes
  // it.
  auto device = std::make_unique<GlDevice>(window, context, es);
  if (!device->Init()) return nullptr;
  // Swapping does not wait for the display's refresh, so frame pacing is left to the caller.
  SDL_GL_SetSwapInterval(0);
  return device;
}

}  // namespace engine
