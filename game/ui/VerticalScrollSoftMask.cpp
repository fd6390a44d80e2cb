/*
 * Fades a scroll view's content at the top and bottom edges through one material shared by the
 * content's graphics. Create attaches or reuses the mask and Init builds the material. Scrolling
 * then adjusts the top fade, while LateUpdate watches for changes of size or position. These paths
 * end in SendMaterialValues, which turns pixels into fractions of the screen height.
 */
#include "game/ui/VerticalScrollSoftMask.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace {

engine::RectTransform* RectOf(const engine::GameObject& object) {
  return object.transform()->As<engine::RectTransform>();
}

engine::Vec2 SizeOf(const engine::RectTransform& rect) { return {rect.rect().width, rect.rect().height}; }

}  // namespace

VerticalScrollSoftMask* VerticalScrollSoftMask::Create(engine::ScrollRect& scrollView, float edgeSize) {
  // Without the shader nothing is attached and the caller gets null.
  if (!engine::Shader::Exists(engine::SHADER_UI_SOFT_VERTICAL_MASK)) return nullptr;
  engine::RectTransform* viewport = scrollView.viewRect();
  engine::RectTransform* content = scrollView.content.Get();
  if (!viewport || !content) {
    engine::LogWarning("VerticalScrollSoftMask: the scroll view " + scrollView.gameObject()->HierarchyPath() +
                       " has no viewport or no content");
    return nullptr;
  }
  // The fade only softens the edges; the viewport still cuts hard at its rect.
  engine::GameObject* viewObject = viewport->gameObject();
  if (!viewObject->GetComponent<engine::RectMask2D>()) viewObject->AddComponent<engine::RectMask2D>();
  VerticalScrollSoftMask* mask = Create(*content->gameObject(), *viewport, edgeSize);
  // The content may already carry a mask from an earlier call; this test keeps its scroll listener
  // from being added twice.
  if (!mask->subscribedScrollRect) {
    mask->subscribedScrollRect = &scrollView;
    // The scroll view keeps the listener, so it holds a Ref and checks it in case the mask is gone
    // by then.
    engine::Ref<VerticalScrollSoftMask> self(mask);
    scrollView.onValueChanged.AddListener([self](engine::Vec2) {
      if (VerticalScrollSoftMask* live = self.Get()) live->ApplyScroll();
    });
  }
  // Init has set the top fade to its full size; this cuts it to the current scroll position, which
  // at the very top means none.
  mask->ApplyScroll();
  return mask;
}

VerticalScrollSoftMask* VerticalScrollSoftMask::Create(engine::GameObject& content, engine::RectTransform& viewport,
                                                       float edgeSize) {
  // Reuses a mask already on the content, so a repeated call sets it up again instead of stacking
  // a second one.
  auto* mask = content.GetComponent<VerticalScrollSoftMask>();
  if (!mask) mask = content.AddComponent<VerticalScrollSoftMask>();
  mask->Init(viewport, edgeSize);
  return mask;
}

void VerticalScrollSoftMask::Init(engine::RectTransform& viewport, float edgeSize) {
  // Both this and the material must be set before SendMaterialValues, which returns early without
  // them.
  ClipRT = &viewport;
  mat = std::make_shared<engine::Material>(std::string(engine::SHADER_UI_SOFT_VERTICAL_MASK), "Soft Vertical Mask");
  defaultTopEdgeSize = _topPixels = _bottomPixels = edgeSize;
  // Hidden graphics too, so marks shown later fade like the rest.
  for (engine::Graphic* graphic : gameObject()->GetComponentsInChildren<engine::Graphic>(true)) {
    // Sharing one material lets a single update reach these graphics. One added below the content
    // later is not covered until Init runs again.
    graphic->SetMaterial(mat);
  }
  SendMaterialValues();
}

void VerticalScrollSoftMask::SetTopEdgePixels(float pixels) {
  // The default changes too, because ApplyScroll uses it as the upper limit and would otherwise
  // bring back the old size.
  _topPixels = defaultTopEdgeSize = pixels;
  SendMaterialValues();
}

void VerticalScrollSoftMask::SetBottomEdgePixels(float pixels) {
  // No default is kept for the bottom, since scrolling does not alter that fade.
  _bottomPixels = pixels;
  SendMaterialValues();
}

void VerticalScrollSoftMask::ApplyScroll() {
  engine::RectTransform* content = RectOf(*gameObject());
  float scrolled = content ? content->anchoredPosition().y : 0;
  // The top fade grows with the distance scrolled, up to its limit. With an edge of 40, offsets of
  // -5, 15 and 100 give 0, 15 and 40.
  _topPixels = std::min(defaultTopEdgeSize, std::max(0.0f, scrolled));
  SendMaterialValues();
}

// Catches what raises no scroll event, such as content that grew or a viewport that moved, and
// sends values only when one of them differs from what was last sent.
void VerticalScrollSoftMask::LateUpdate() {
  engine::RectTransform* content = RectOf(*gameObject());
  if (!content || !ClipRT) return;
  if (!(SizeOf(*content) == sentContentSize) || !(ViewportOnScreen() == sentViewport)) SendMaterialValues();
}

engine::Rect VerticalScrollSoftMask::ViewportOnScreen() {
  // A screen-space canvas's world space is screen pixels from the lower-left corner.
  corners = ClipRT->GetWorldCorners();
  // Two opposite corners are enough for the rectangle; corners 0 and 2 are the lower left and
  // upper right.
  const engine::Vec3 bottomLeft = corners[0], topRight = corners[2];
  return {bottomLeft.x, bottomLeft.y, topRight.x - bottomLeft.x, topRight.y - bottomLeft.y};
}

void VerticalScrollSoftMask::SendMaterialValues() {
  if (!mat || !ClipRT) return;
  // Remembered for LateUpdate's comparison as well as used below.
  sentViewport = ViewportOnScreen();
  // The shader measures from the top of the screen.
  const float H = static_cast<float>(engine::Screen::height());
  // Flips the axis: on a screen 1000 high, a viewport from 100 to 700 becomes yMin 300 and yMax
  // 900.
  const float yMin = H - sentViewport.yMax();
  const float yMax = yMin + sentViewport.height;
  // The fades lie inside the viewport: with those numbers and 50-pixel edges, "_yMax" is 0.85,
  // "_yMin" 0.35 and both ranges 0.05.
  mat->SetFloat("_yMax", yMax / H - _bottomPixels / H);
  mat->SetFloat("_yMin", _topPixels / H + yMin / H);
  mat->SetFloat("_yRangeTop", _topPixels / H);
  mat->SetFloat("_yRangeBottom", _bottomPixels / H);
  // Stored after sending, so LateUpdate stays idle until the size changes again.
  if (engine::RectTransform* content = RectOf(*gameObject())) sentContentSize = SizeOf(*content);
}
