#include <map>
#include <memory>
#include <set>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "engine/BoundedJson.h"
#include "engine/EngineLog.h"
#include "engine/Resources.h"
#include "engine/gui/Gui.h"
#include "engine/gui/GuiArt.h"
#include "engine/gui/GuiJson.h"
#include "engine/render/Sprite.h"

namespace {

struct Registry {
    // The transparent comparator lets find take a string_view without making a string. The
    // unique_ptr keeps a package at the same address while others are added.
    std::map<std::string, std::unique_ptr<UIPackage>, std::less<>> packages;
    std::unordered_map<std::string, std::function<GObject*()>> extensions;
    std::set<std::string> missingLogged;
    // The folder of the latest load attempt, used again when an address names a package that was
    // not added.
    std::string folder = "ui";
};

Registry& Reg() {
    static Registry r;
    return r;
}

void LogOnce(const std::string& text) {
    // insert reports true only for a text not seen before, so a lookup that fails every frame is
    // logged once.
    if (Reg().missingLogged.insert(text).second) EngineLog::Error(text);
}

GComponent* NewComponentOfKind(const std::string& kind) {
    if (kind == "button") return new GButton();
    if (kind == "label") return new GLabel();
    if (kind == "progress") return new GProgressBar();
    if (kind == "list") return new GList();
    // Any other kind, "component" included, gives a plain component.
    return new GComponent();
}

// Shared placement and state of any child entry.
void ApplyCommon(GObject* obj, const nlohmann::json& e) {
    if (e.contains("name")) obj->name = GuiValue<std::string>(e, "name", "");
    if (e.contains("group")) obj->group = GuiValue<std::string>(e, "group", "");
    if (e.contains("userData")) obj->userData = GuiValue<std::string>(e, "userData", "");
    if (e.contains("size")) {
        const Vector2 s = GuiPair(e["size"], obj->size());
        obj->SetSize(s.x, s.y);
    }
    // Single dimensions are read after "size" and default to the current ones: "size": [100, 40]
    // with "width": 120 gives 120 x 40. "x" and "y" refine "xy" in the same way.
    if (e.contains("width") || e.contains("height"))
        obj->SetSize(GuiValue(e, "width", obj->width()), GuiValue(e, "height", obj->height()));
    if (e.contains("xy")) obj->SetPosition(GuiPair(e["xy"]));
    if (e.contains("x") || e.contains("y")) obj->SetXY(GuiValue(e, "x", obj->x()), GuiValue(e, "y", obj->y()));
    if (e.contains("pivot")) {
        const Vector2 p = GuiPair(e["pivot"]);
        obj->SetPivot(p.x, p.y);
    }
    if (e.contains("scale")) {
        const Vector2 s = GuiPair(e["scale"], {1, 1});
        obj->SetScale(s.x, s.y);
    }
    if (e.contains("rotation")) obj->SetRotation(GuiValue(e, "rotation", 0.0f));
    if (e.contains("alpha")) obj->SetAlpha(GuiValue(e, "alpha", 1.0f));
    if (e.contains("visible")) obj->SetVisible(GuiValue(e, "visible", true));
    if (e.contains("touchable")) obj->SetTouchable(GuiValue(e, "touchable", true));
    if (e.contains("grayed")) obj->SetGrayed(GuiValue(e, "grayed", false));
    // An entry can switch stretch on but not off.
    if (GuiValue(e, "stretch", false)) obj->stretch = true;
}

}  // namespace

UIPackage::~UIPackage() = default;

UIPackage* UIPackage::AddPackage(const std::string& name, const std::string& folder) {
    Registry& r = Reg();
    // Adding a package again returns the loaded one and leaves the folder alone.
    if (auto it = r.packages.find(name); it != r.packages.end()) return it->second.get();
    r.folder = folder;
    const std::string path = folder + "/" + name;
    auto text = Resources::LoadText(path);
    if (!text) {
        LogOnce("gui: UI package not found: " + path);
        return nullptr;
    }
    auto doc = std::make_unique<nlohmann::json>(BoundedJson::Parse(*text));
    // The root must be an object, because the sections are looked up in it by key. A failed
    // package is not registered, so the next call tries to load it again.
    if (doc->is_discarded() || !doc->is_object()) {
        LogOnce("gui: UI package is not valid JSON: " + path);
        return nullptr;
    }
    std::unique_ptr<UIPackage> pkg(new UIPackage());
    pkg->name_ = name;
    pkg->doc_ = std::move(doc);
    UIPackage* raw = pkg.get();
    r.packages[name] = std::move(pkg);
    return raw;
}

UIPackage* UIPackage::GetByName(std::string_view name) {
    auto& p = Reg().packages;
    auto it = p.find(name);
    return it == p.end() ? nullptr : it->second.get();
}

// Pointers to packages and to their designs end here. Bound factories and the folder stay, and
// errors seen before can be logged again.
void UIPackage::RemoveAllPackages() {
    Reg().packages.clear();
    Reg().missingLogged.clear();
}

void UIPackage::SetExtension(const std::string& url, std::function<GObject*()> factory) {
    Reg().extensions[url] = std::move(factory);
}

void UIPackage::ClearExtensions() { Reg().extensions.clear(); }

bool UIPackage::SplitURL(std::string_view url, std::string& package, std::string& item) {
    constexpr std::string_view prefix = "ui://";
    if (url.substr(0, prefix.size()) != prefix) return false;
    const std::string_view rest = url.substr(prefix.size());
    const size_t slash = rest.find('/');
    if (slash == std::string_view::npos || slash == 0 || slash + 1 >= rest.size()) return false;
    package = std::string(rest.substr(0, slash));
    item = std::string(rest.substr(slash + 1));
    return true;
}

namespace {
// Null means a malformed address or a package that could not be loaded. In the second case item is
// already filled in.
UIPackage* PackageOf(std::string_view url, std::string& item) {
    std::string pkg;
    if (!UIPackage::SplitURL(url, pkg, item)) return nullptr;
    UIPackage* p = UIPackage::GetByName(pkg);
    // Packages are meant to be added during loading; one that was not is loaded now.
    return p ? p : UIPackage::AddPackage(pkg, Reg().folder);
}
}  // namespace

GObject* UIPackage::CreateObject(std::string_view package, std::string_view item) {
    return CreateObjectFromURL("ui://" + std::string(package) + "/" + std::string(item));
}

GObject* UIPackage::CreateObjectFromURL(std::string_view url) {
    std::string item;
    UIPackage* p = PackageOf(url, item);
    if (!p) {
        LogOnce("gui: no package for " + std::string(url));
        return nullptr;
    }
    return p->Create(item);
}

TextureHandle UIPackage::GetImage(std::string_view url) {
    std::string item;
    UIPackage* p = PackageOf(url, item);
    if (!p) return {};
    // The conditional produces a temporary copy of the section, which the reference keeps alive
    // until the function returns. The iterator and an inline style point into it and must not be
    // kept longer.
    const nlohmann::json& images = p->doc_->contains("images") ? (*p->doc_)["images"] : nlohmann::json::object();
    auto it = images.find(item);
    if (it == images.end()) {
        LogOnce("gui: no image " + std::string(url));
        return {};
    }
    // A file path wins over a style. Without a path, the style is either a name to look up or an
    // object written in place, and is painted at 64 x 64 unless a size is given.
    if (it->contains("path")) {
        auto sprite = Sprites::Load((*it)["path"].get<std::string>());
        return sprite ? sprite->texture : TextureHandle{};
    }
    const nlohmann::json* style = nullptr;
    if (auto s = it->find("style"); s != it->end()) style = s->is_string() ? p->Style(s->get<std::string>()) : &*s;
    if (!style) return {};
    const Vector2 size = GuiPair(it->value("size", nlohmann::json()), {64, 64});
    return GuiArt::Shape(ShapeStyle::FromJson(*style), int(size.x), int(size.y)).texture;
}

std::string UIPackage::GetSoundPath(std::string_view url) {
    std::string item;
    UIPackage* p = PackageOf(url, item);
    if (!p || !p->doc_->contains("sounds")) return {};
    return GuiValue<std::string>((*p->doc_)["sounds"], item.c_str(), "");
}

void UIPackage::RegisterFont(const std::string& resourcePath, const std::string& family) {
    (void)family;  // every design uses the one registered font
    GuiArt::SetFontPath(resourcePath);
}

// Styles do not count as items, since they have no address of their own.
bool UIPackage::HasItem(std::string_view item) const {
    for (const char* section : {"components", "images", "sounds"}) {
        auto it = doc_->find(section);
        if (it != doc_->end() && it->contains(std::string(item))) return true;
    }
    return false;
}

// The pointer leads into the package's own document and is valid as long as the package is.
const nlohmann::json* UIPackage::ComponentDesign(std::string_view item) const {
    auto it = doc_->find("components");
    if (it == doc_->end()) return nullptr;
    auto c = it->find(std::string(item));
    return c == it->end() ? nullptr : &*c;
}

// A package can override a shared style by defining the same name. The name check stops Common
// from asking itself forever, and GetByName does not load, so Common has to be added beforehand
// for its styles to be found.
const nlohmann::json* UIPackage::Style(std::string_view name) const {
    if (auto it = doc_->find("styles"); it != doc_->end())
        if (auto s = it->find(std::string(name)); s != it->end()) return &*s;
    // Styles of the shared package serve every package.
    if (name_ != "Common")
        if (UIPackage* common = GetByName("Common")) return common->Style(name);
    return nullptr;
}

GObject* UIPackage::Create(std::string_view item) {
    const nlohmann::json* design = ComponentDesign(item);
    const std::string url = "ui://" + name_ + "/" + std::string(item);
    if (!design) {
        LogOnce("gui: no component " + url);
        return nullptr;
    }
    GComponent* comp = nullptr;
    auto& ext = Reg().extensions;
    if (auto it = ext.find(url); it != ext.end()) {
        GObject* made = it->second();
        // A factory may return any GObject, but the setup below needs a component. The wrong
        // object is deleted and the design's own kind is used instead.
        comp = dynamic_cast<GComponent*>(made);
        if (!comp) {
            delete made;
            LogOnce("gui: the class bound to " + url + " is not a component");
        }
    }
    if (!comp) comp = NewComponentOfKind(GuiValue<std::string>(*design, "extends", "component"));
    comp->name = std::string(item);
    comp->resourceURL = url;
    const Vector2 size = GuiPair(design->value("size", nlohmann::json()), {100, 100});
    // The design size is set before Setup, so it is in place while the contents are read.
    comp->SetSize(size.x, size.y);
    comp->userData = GuiValue<std::string>(*design, "userData", "");
    if (design->contains("pivot")) {
        const Vector2 p = GuiPair((*design)["pivot"]);
        comp->SetPivot(p.x, p.y);
    }
    // A member of the wrong type stops the setup where it stands: the component keeps what was
    // read before it, and the design's fault is logged rather than ending the game.
    try {
        comp->Setup(*design, *this);
    } catch (const nlohmann::json::exception& e) {
        LogOnce("gui: the design of " + url + " is malformed: " + e.what());
    }
    // Runs after Setup, so that a bound class finds its contents, and also when Setup stopped
    // early; OnConstruct must therefore cope with missing children.
    comp->OnConstruct();
    return comp;
}

GObject* UIPackage::BuildChild(const nlohmann::json& e) {
    if (!e.is_object()) return nullptr;
    const std::string type = GuiValue<std::string>(e, "type", "component");
    const std::string src = GuiValue<std::string>(e, "src", "");
    GObject* obj = nullptr;
    if (!src.empty()) {
        // A full address may name any package, while a bare name means an item of this one.
        obj = src.rfind("ui://", 0) == 0 ? CreateObjectFromURL(src) : Create(src);
        if (!obj) return nullptr;
        // The design is already set up at this point, so the values of the entry win over it.
        ApplyCommon(obj, e);
        obj->SetupOverrides(e, *this);
        return obj;
    }
    if (type == "image") obj = new GImage();
    else if (type == "graph") obj = new GGraph();
    else if (type == "text") obj = new GTextField();
    else if (type == "input") obj = new GTextInput();
    else if (type == "loader") obj = new GLoader();
    else {
        // An inline component: its children are written in the entry itself.
        GComponent* comp = NewComponentOfKind(type);
        // Inline children take the remaining types, so "button" without "src" makes a GButton.
        // There is no separate design, and the entry serves both as placement and as content.
        ApplyCommon(comp, e);
        comp->Setup(e, *this);
        comp->OnConstruct();
        return comp;
    }
    ApplyCommon(obj, e);
    obj->Setup(e, *this);
    return obj;
}
