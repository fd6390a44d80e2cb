#include "engine/render/GraphicsDevice.h"

namespace engine {
namespace {

// For logic tests and machines without GL: keeps the frame's counts so tests
// can still see what would have been drawn.
class NullDevice final : public GraphicsDevice {
 public:
  NullDevice(int width, int height) : width_(width), height_(height) {}
  bool IsNull() const override { return true; }
  std::string Describe() const override { return "null renderer"; }
  int screenWidth() const override { return width_; }
  int screenHeight() const override { return height_; }
  void BeginFrame() override { stats_ = {}; }
  void BeginPass(const RenderPass&) override { ++stats_.passes; }
  void Draw(const DrawBatch& batch) override {
    ++stats_.batches;
    stats_.triangles += static_cast<int>(batch.indices.size() / 3);
  }
  void EndFrame() override {}
  void Finish() override {}
  std::vector<std::uint8_t> ReadPixels(const RenderTexture*) override { return {}; }

 private:
  int width_;
  int height_;
};

}  // namespace

std::unique_ptr<GraphicsDevice> CreateNullDevice(int width, int height) {
  return std::make_unique<NullDevice>(width, height);
}

}  // namespace engine
