/*
 * Turns JSON text into a tree of game objects, whole or not at all. Load finds and reads the file,
 * Parse checks it, and the result stays in a process-wide cache under the path asked for.
 * Instantiate then drives a TreeBuilder in two passes: Build creates the objects and queues their
 * components, and ConfigureAll hands each queued component its settings. Faults along the way are
 * counted by one ContentErrorScope instead of stopping the work, so one attempt can list several;
 * a count above zero destroys the tree.
 */
#include "engine/anim/Template.h"

#include <algorithm>
#include <array>
#include <exception>
#include <fstream>
#include <map>
#include <sstream>
#include <vector>

#include "engine/anim/JsonProperties.h"
#include "engine/base/Log.h"
#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/io/Json.h"
#include "engine/io/JsonLibrary.h"
#include "engine/io/Resources.h"
#include "engine/ui/ContentErrors.h"
#include "engine/ui/RectTransform.h"

namespace engine {
namespace {

using nlohmann::json;

constexpr std::array<std::string_view, 1> TEMPLATE_EXTENSIONS{".json"};
// Build reports a key outside this list as a content error, which refuses the whole template, so a
// new object key must be added here too.
constexpr std::array<std::string_view, 8> OBJECT_KEYS{"name", "active",    "tag",        "layer",
                                                      "rect", "transform", "components", "children"};
constexpr int MAX_LAYER = 31;

// A component waiting for ConfigureAll. `settings` points into the parsed document, which the
// Template keeps alive and unchanged while it instantiates.
struct PendingComponent {
  Ref<Component> component;
  const json* settings;
  std::string context;
};

// Builds one tree; every fault goes to the open ContentErrorScope.
class TreeBuilder {
 public:
  // Keeps a reference, so the source string must outlive the builder; Instantiate passes the
  // Template's own member.
  explicit TreeBuilder(const std::string& source) : source_(source) {}

  // The root is built inactive; rootActive() says what the file wants.
  GameObject* Build(const json& node, GameObject* parent, const std::string& parentPath, bool isRoot) {
    // Read straight from the JSON because the context that JsonProperties needs is made from this
    // name. A missing name or one of the wrong kind becomes "", reported below.
    std::string name = node.is_object() && node.contains("name") && node["name"].is_string()
                           ? node["name"].get<std::string>()
                           : std::string();
    // Parent path "Popup" and name "Hint" give "Popup/Hint"; the root starts from an empty parent
    // path and gets no leading slash.
    std::string path = parentPath.empty() ? name : parentPath + "/" + name;
    std::string context = source_ + ": " + (path.empty() ? std::string("(unnamed)") : path);
    if (!node.is_object()) {
      ReportContentError(context, "an object entry must be a JSON object, found " + JsonPreview(node));
      return nullptr;
    }
    // Building goes on after this and the later reports, so that further faults in the same
    // subtree are found too.
    if (name.empty()) ReportContentError(context, "needs a \"name\" text");
    for (auto it = node.begin(); it != node.end(); ++it) {
      if (std::find(OBJECT_KEYS.begin(), OBJECT_KEYS.end(), it.key()) == OBJECT_KEYS.end()) {
        ReportContentError(context, "unknown key \"" + it.key() + "\"");
      }
    }

    JsonProperties settings(node, context);
    GameObject* object = GameObject::Create(name, parent);
    // Nothing may wake before the whole tree is configured: the root is held
    // inactive, which keeps everything below it asleep too.
    bool active = settings.Bool("active", true);
    object->SetActive(isRoot ? false : active);
    if (isRoot) rootActive_ = active;
    if (settings.Has("tag")) object->SetTag(settings.String("tag", object->tag()));
    if (settings.Has("layer")) {
      int layer = settings.Int("layer", 0);
      // 0 and 31 are accepted, -1 and 32 are reported and leave the layer as it was.
      if (layer < 0 || layer > MAX_LAYER) {
        ReportContentError(context, "layer " + std::to_string(layer) + " is outside 0-31");
      } else {
        object->SetLayer(layer);
      }
    }
    ApplyTransform(node, *object, context);
    AddComponents(node, *object, context);

    if (auto children = node.find("children"); children != node.end()) {
      if (!children->is_array()) {
        ReportContentError(context, "children: expected a list of objects");
      } else {
        // A child entry that is not an object is reported and skipped, and its siblings are still
        // built. The recursion goes as deep as the objects nest in the document.
        for (const json& child : *children) Build(child, object, path, false);
      }
    }
    return object;
  }

  bool rootActive() const { return rootActive_; }

  // Configures the components in tree order, once every object exists.
  void ConfigureAll() {
    for (const PendingComponent& pending : pending_) {
      // Configuring an earlier component may have removed this one, so the Ref is asked again
      // here.
      Component* component = pending.component.Get();
      if (!component) continue;
      JsonProperties settings(*pending.settings, pending.context);
      // Asked only to mark "type" as read; otherwise UnreadKeys below would list it as unused.
      settings.Has("type");
      // An exception becomes a content error of this one component: the others are still
      // configured, and the count refuses the tree afterwards.
      try {
        component->Configure(settings);
      } catch (const std::exception& error) {
        ReportContentError(pending.context, std::string("settings rejected: ") + error.what());
      }
      // Applied after Configure, so the file's value has the last word. On a component that is no
      // Behaviour the key is not asked for here and gets the warning below, unless Configure read
      // it.
      if (auto* behaviour = dynamic_cast<Behaviour*>(component); behaviour && settings.Has("enabled")) {
        behaviour->SetEnabled(settings.Bool("enabled", true));
      }
      // An unused component setting is only a warning and does not refuse the template, unlike the
      // unknown keys that ReportUnread handles.
      for (const std::string& key : settings.UnreadKeys()) {
        LogWarning(pending.context + ": setting \"" + key + "\" is not used");
      }
    }
  }

 private:
  void ApplyTransform(const json& node, GameObject& object, const std::string& context) {
    const bool hasRect = node.contains("rect"), hasTransform = node.contains("transform");
    if (hasRect && hasTransform) ReportContentError(context, "has both \"rect\" and \"transform\"");
    // With both keys present the rect is the one applied, though the error just counted already
    // refuses the tree.
    if (hasRect) {
      // Holds a reference into the document, not a copy. A value that is no object reads as empty,
      // so the code below can run on it after the report.
      JsonProperties rect(node["rect"], context + ": rect");
      if (!node["rect"].is_object()) ReportContentError(context, "rect: expected an object");
      auto* rectTransform = object.AddComponent<RectTransform>();
      rectTransform->SetAnchoredPosition3D({0, 0, 0});  // measured from the file's anchors, not the old pose
      rectTransform->Configure(rect);
      ReportUnread(rect);
    } else if (hasTransform) {
      JsonProperties transform(node["transform"], context + ": transform");
      if (!node["transform"].is_object()) ReportContentError(context, "transform: expected an object");
      Transform* t = object.transform();
      // The current value is the fallback, so a key left out keeps that part of the pose.
      t->SetLocalPosition(transform.Vector3("position", t->localPosition()));
      t->SetLocalRotation(transform.Float("rotation", t->localRotation()));
      t->SetLocalScale(transform.Vector3("scale", t->localScale()));
      ReportUnread(transform);
    }
  }

  void AddComponents(const json& node, GameObject& object, const std::string& context) {
    auto components = node.find("components");
    if (components == node.end()) return;
    if (!components->is_array()) {
      ReportContentError(context, "components: expected a list");
      return;
    }
    for (std::size_t i = 0; i < components->size(); ++i) {
      const json& entry = (*components)[i];
      // The index names the entry until its type is known, as in "components[0]"; later messages
      // use the type name.
      std::string where = context + ": components[" + std::to_string(i) + "]";
      auto type = entry.is_object() ? entry.find("type") : entry.end();
      if (!entry.is_object() || type == entry.end() || !type->is_string()) {
        ReportContentError(where, "a component entry needs a \"type\" text");
        continue;
      }
      std::string typeName = type->get<std::string>();
      std::unique_ptr<Component> component = ComponentRegistry::Create(typeName);
      if (!component) {
        ReportContentError(where, "unknown component type \"" + typeName + "\"");
        continue;
      }
      // The cast also catches classes derived from Transform. A refused component is freed with
      // its unique_ptr.
      if (dynamic_cast<Transform*>(component.get())) {
        ReportContentError(where, "\"" + typeName + "\" is a transform: use \"rect\" or \"transform\"");
        continue;
      }
      // The object takes ownership; the queue keeps just a Ref and the address of the entry.
      Component* added = object.AddComponent(std::move(component));
      pending_.push_back({Ref<Component>(added), &entry, context + ": " + typeName});
    }
  }

  // Call it after the getters have run: a key counts as unread until one asks for it.
  static void ReportUnread(const JsonProperties& settings) {
    for (const std::string& key : settings.UnreadKeys())
      ReportContentError(settings.Context(), "unknown key \"" + key + "\"");
  }

  const std::string& source_;
  std::vector<PendingComponent> pending_;
  bool rootActive_ = true;
};

// Created at first use. std::less<> lets Load search with a string_view without building a string.
std::map<std::string, std::shared_ptr<const Template>, std::less<>>& TemplateCache() {
  static std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache;
  return cache;
}

}  // namespace

Template::Template(std::shared_ptr<const json> document, std::string source)
    : document_(std::move(document)), source_(std::move(source)) {}

std::shared_ptr<const Template> Template::Load(std::string_view resourcePath) {
  auto& cache = TemplateCache();
  if (auto it = cache.find(resourcePath); it != cache.end()) return it->second;
  auto file = Resources::FindFile(resourcePath, TEMPLATE_EXTENSIONS);
  if (!file) {
    LogError("Template \"" + std::string(resourcePath) + "\": not found");
    return nullptr;
  }
  std::ifstream in(*file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  // Catches a file that could not be opened; an empty one passes and goes on to Parse.
  if (!in) {
    LogError("Template " + file->string() + ": cannot be read");
    return nullptr;
  }
  auto parsed = Parse(text.str(), file->string());
  // Failures are not kept, so the next Load of the same path tries the file again.
  if (parsed) cache.emplace(std::string(resourcePath), parsed);
  return parsed;
}

std::shared_ptr<const Template> Template::Parse(std::string_view text, std::string source) {
  std::optional<json> parsed = ParseJson(text, "Template " + source);
  if (!parsed) return nullptr;
  auto document = std::make_shared<json>(std::move(*parsed));
  // Build returns no object for any other kind of value, so a document that passes here always
  // yields a root.
  if (!document->is_object()) {
    LogError("Template " + source + ": the top level must be an object");
    return nullptr;
  }
  return std::make_shared<Template>(std::move(document), std::move(source));
}

bool Template::Exists(std::string_view resourcePath) {
  return Resources::FindFile(resourcePath, TEMPLATE_EXTENSIONS).has_value();
}

GameObject* Template::Instantiate(std::string_view resourcePath, GameObject* parent) {
  // The local shared_ptr keeps the template alive during the call, even if the cache is cleared
  // meanwhile.
  auto loaded = Load(resourcePath);
  return loaded ? loaded->Instantiate(parent) : nullptr;
}

// Templates still held elsewhere live on; the next Load reads the file again.
void Template::ClearCache() { TemplateCache().clear(); }

GameObject* Template::Instantiate(GameObject* parent) const {
  // Opened before the builder and held until return, so it covers building, configuring and
  // waking.
  ContentErrorScope errors;
  TreeBuilder builder(source_);
  GameObject* root = builder.Build(*document_, parent, std::string(), true);
  builder.ConfigureAll();
  // Destroys the root, and the tree with it, if there is one; a document that was no object leaves
  // it null.
  auto fail = [&]() -> GameObject* {
    if (root) GameObject::DestroyImmediate(root);
    LogError("Template " + source_ + ": nothing created (" + std::to_string(errors.errorCount()) +
             " content error(s) above)");
    return nullptr;
  };
  if (errors.errorCount() > 0) return fail();

  // Past the check above the root is not null. The marker goes on before activation, so a
  // component that misses a child while waking can name the file.
  root->AddComponent<TemplateSource>()->source = source_;
  root->SetActive(builder.rootActive());
  // Components that require children report while they wake.
  if (errors.errorCount() > 0) return fail();
  return root;
}

}  // namespace engine
