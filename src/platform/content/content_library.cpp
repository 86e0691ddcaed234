/*
 * Builds the game's content from the bytes held by ContentFiles and reports the first fault as a
 * ContentError. The constructor does the loading in a fixed order: layers, catalogues, animators,
 * templates, the build list with its scenes, then links. Later steps look names up in what earlier
 * ones stored. Scenes are built at once for a full check, or by scene() on first request when a
 * matching ContentVerdict supplies their names. Parsed JSON passes through Documents, which keeps
 * catalogues for good and scene files only while trees are built from them.
 */
#include "platform/content/content_library.h"

#include <algorithm>
#include <optional>
#include <typeindex>

#include <nlohmann/json.hpp>

#include "platform/animation/state_behaviour.h"
#include "platform/content/content_tree.h"
#include "platform/content/content_verdict.h"
#include "platform/content/document_prefetch.h"
#include "platform/content/json_file.h"
#include "platform/content/link_settings.h"
#include "platform/objects/type_registry.h"

namespace palisade {

namespace fs = std::filesystem;

namespace {

// Counts layouts below the scene itself: the scene is depth 0 and its layouts may reach depth 4.
// The limit also ends a chain of layouts that leads back to itself.
constexpr int kMaxBaseDepth = 4;
constexpr std::size_t kMaxOverrides = 4096;
constexpr std::size_t kMaxScenes = 1024;

// Why a file name written in content cannot name a file under `folder`, or "" when it can. The
// checks come before any file system call: a NUL would cut the path short, and a name past the
// system's limit would make the call throw.
std::string badFileName(const std::string& name, const std::string& folder) {
    if (name.empty()) return "expected a file under content/" + folder + ", found \"\"";
    for (char c : name)
        if (static_cast<unsigned char>(c) < 0x20)
            return "expected a file name without control characters under content/" + folder;
    // Counted in bytes, so a name with multi-byte characters reaches the limit with fewer letters.
    if (name.size() > 255) return "expected a file name of at most 255 characters under content/" + folder;
    // Two dots are refused wherever they stand, so "a..b.json" fails as well. A leading slash is
    // refused because joining an absolute path to the root would replace the root.
    if (name.find("..") != std::string::npos || name[0] == '/')
        return "expected a file under content/" + folder + ", found \"" + name + "\"";
    return {};
}

// Why a scene file name written in content names none of the files read at start, or "" when
// it names one.
std::string sceneFileProblem(const ContentFiles& files, const std::string& name) {
    if (std::string why = badFileName(name, "scenes"); !why.empty()) return why;
    // Only *.json files are content, and only they were read.
    if (fs::path(name).extension() != ".json")
        return "expected a .json file under content/scenes, found \"" + name + "\"";
    // A file that was found but could not be read passes here, so that reading it can report the
    // real fault instead of calling it missing.
    if (!files.found(files.root() / "scenes" / name))
        return "expected a file under content/scenes, found \"" + name + "\", which does not exist";
    return {};
}

} // namespace

// A template file on its way to a tree. After indexTemplates() only the document is filled; while
// `parsing` is set the tree is still being built elsewhere; once `done` is set the tree is
// complete and the document has been let go.
struct ContentLibrary::PendingTemplate {
    fs::path file;
    std::string display;
    nlohmann::json document;
    std::unique_ptr<ObjectTemplate> tree;
    bool parsing = false;
    bool done = false;
};

// The JSON the library keeps lives here rather than in its header, so that the files that
// include the header (every component that names an asset) need only the JSON forward header.
struct ContentLibrary::Documents {
    // References to entries of these maps are held while more are added, which std::map allows: an
    // insert never moves existing elements.
    std::map<std::string, nlohmann::json> sprites, sounds, effects;
    std::map<std::string, PendingTemplate, std::less<>> templates;
    std::map<fs::path, nlohmann::json> scenes; // only while loading
    std::optional<nlohmann::json> buildList; // read ahead with the scenes, until loadBuildList()
};

ContentLibrary::ContentLibrary(const TypeRegistry& types, fs::path root)
    : ContentLibrary(types, ContentFiles::read(root), nullptr) {}

// The order of the steps matters. Clips are checked against the sprites, so the catalogues come
// before the animators; all templates are indexed before the first is parsed, so file order does
// not limit which may name which; scenes are built once the templates are complete. A fault in any
// step leaves the constructor as an exception.
ContentLibrary::ContentLibrary(const TypeRegistry& types, ContentFiles files, const ContentVerdict* trusted)
    : m_types(types), m_root(files.root()), m_docs(std::make_unique<Documents>()),
      m_links(std::make_unique<LinkSettings>()), m_files(std::move(files)),
      m_prefetch(std::make_unique<DocumentPrefetch>()) {
    // A verdict on other bytes is worth nothing here: with a different digest it is dropped and
    // all scenes are checked again.
    if (trusted && trusted->content != m_files.digest()) trusted = nullptr;
    // With a matching verdict the scenes are normally not parsed at start, so reading them ahead
    // would be wasted work.
    if (!trusted) prefetchScenes();
    const fs::path layers = m_root / "layers.json";
    m_layers = parseLayerMatrix(readFile(layers, display(layers)), display(layers));
    loadCatalogue("sprites", m_docs->sprites, m_spriteFiles);
    loadCatalogue("sounds", m_docs->sounds, m_soundFiles);
    checkSounds();
    loadCatalogue("effects", m_docs->effects, m_effectFiles);
    loadAnimators();
    indexTemplates();
    // One template may already have been parsed through findTemplate() for another;
    // parseTemplate() returns at once for those.
    for (auto& [name, t] : m_docs->templates) parseTemplate(t);
    loadBuildList(trusted);
    loadLinks();
}

ContentLibrary::~ContentLibrary() = default;

std::string ContentLibrary::display(const fs::path& file) const { return contentDisplayName(file, m_root); }

// The count is of documents parsed, not of disk reads, as the bytes are already in memory.
nlohmann::json ContentLibrary::readFile(const fs::path& file, const std::string& shown) {
    ++m_filesRead;
    return parseContentFile(m_files, file, shown);
}

// Every battle builds on the same layout files; each is read and parsed once for all of them.
const nlohmann::json& ContentLibrary::sceneDocument(const fs::path& file, const std::string& shown) {
    // Keyed by the normalised path, so two spellings of one file share a document. The reference
    // returned holds until m_docs->scenes is cleared, which happens only after the trees using it
    // are built.
    auto it = m_docs->scenes.find(file.lexically_normal());
    if (it != m_docs->scenes.end()) return it->second;
    // The prefetch is gone once the build list is loaded; a scene built later parses its files
    // here.
    std::optional<nlohmann::json> ahead = m_prefetch ? m_prefetch->take(file) : std::nullopt;
    // A document taken from the prefetch did not go through readFile(), so it is counted here.
    if (ahead) ++m_filesRead;
    return m_docs->scenes.emplace(file.lexically_normal(), ahead ? std::move(*ahead) : readFile(file, shown))
        .first->second;
}

// Merges the folder's files into one map and notes in `origin` which file each name came from.
// That record serves the duplicate message here and, through fileOf(), later lookups of a name's
// file.
void ContentLibrary::loadCatalogue(const std::string& folder, std::map<std::string, nlohmann::json>& into,
                                   std::map<std::string, std::string, std::less<>>& origin) {
    for (const fs::path& file : m_files.filesIn(folder)) {
        const std::string name = display(file);
        nlohmann::json doc = readFile(file, name);
        if (!doc.is_object())
            throw ContentError(name, "", "expected an object of named entries, found " + describeJson(doc));
        for (auto it = doc.begin(); it != doc.end(); ++it) {
            // Nothing is overridden by file order: the same name in two files is a fault, reported
            // at the second with the first named.
            if (origin.count(it.key()))
                throw ContentError(name, pointerJoin("", it.key()),
                                   "expected a name unique across " + folder + ", found \"" + it.key() +
                                       "\" already defined in " + origin[it.key()]);
            origin[it.key()] = name;
            into[it.key()] = it.value();
        }
    }
}

// Reading a recipe checks every setting of it, and is cheap next to rendering it.
void ContentLibrary::checkSounds() {
    // Constructing the recipe is the check, so a bad setting stops the load instead of surfacing
    // when the sound is first played.
    for (const auto& [name, params] : m_docs->sounds)
        m_soundRecipes.emplace(name, SoundRecipe(params, soundFile(name), pointerJoin("", name)));
}

const std::map<std::string, nlohmann::json>& ContentLibrary::sprites() const { return m_docs->sprites; }
const std::map<std::string, nlohmann::json>& ContentLibrary::sounds() const { return m_docs->sounds; }
const std::map<std::string, nlohmann::json>& ContentLibrary::effects() const { return m_docs->effects; }
bool ContentLibrary::hasSprite(std::string_view name) const { return m_docs->sprites.count(std::string(name)) > 0; }
bool ContentLibrary::hasSound(std::string_view name) const { return m_docs->sounds.count(std::string(name)) > 0; }
bool ContentLibrary::hasEffect(std::string_view name) const { return m_docs->effects.count(std::string(name)) > 0; }

const SoundRecipe* ContentLibrary::soundRecipe(std::string_view name) const {
    auto it = m_soundRecipes.find(name);
    return it == m_soundRecipes.end() ? nullptr : &it->second;
}

// The outside addresses are optional: a build without links.json has buttons that open nothing.
void ContentLibrary::loadLinks() {
    const fs::path file = m_root / "links.json";
    // An unreadable links.json also counts as found, so it goes on to readFile() and is not
    // mistaken for an absent one.
    if (m_files.found(file)) *m_links = LinkSettings::parse(readFile(file, display(file)), display(file));
}

// Each file becomes one asset. After the controller is parsed and its clip references checked, the
// behaviours of each state are turned into component definitions by looking up the class and then
// each field in the type registry.
void ContentLibrary::loadAnimators() {
    for (const fs::path& file : m_files.filesIn("animations")) {
        const std::string name = display(file);
        auto asset = std::make_unique<AnimatorAsset>();
        // The asset goes by its file name without the extension: "animations/walk.json" is found
        // as "walk".
        asset->name = file.stem().string();
        asset->controller = std::make_unique<AnimatorController>(parseAnimatorController(readFile(file, name), name));
        checkClipReferences(*asset->controller, name);
        ParseContext ctx(name, *this);
        for (const AnimatorState& state : asset->controller->states()) {
            std::vector<ComponentDef> defs;
            for (const StateBehaviourDescription& b : state.behaviours) {
                // Swaps the last part of the pointer for "type", so that a pointer ending in
                // "/1/fields" becomes one ending in "/1/type" and the message points at the class
                // name.
                const std::string typePtr = b.pointer.substr(0, b.pointer.rfind('/')) + "/type";
                const ComponentType* type = m_types.find(b.type);
                // Being a registered class is not enough; it must also derive from StateBehaviour,
                // or an ordinary component could be attached to a state.
                if (!type || !type->isA(std::type_index(typeid(StateBehaviour))))
                    throw ContentError(name, typePtr, "expected a state behaviour class, found \"" + b.type + "\"");
                ComponentDef def;
                def.type = type;
                for (auto it = b.fields->begin(); it != b.fields->end(); ++it) {
                    const FieldInfo* info = type->field(it.key());
                    if (!info)
                        throw ContentError(name, pointerJoin(b.pointer, it.key()),
                                           "expected a field of " + b.type + ", found unknown field \"" + it.key() +
                                               "\"");
                    def.fields.push_back(info->parse(it.value(), ctx, pointerJoin(b.pointer, it.key())));
                }
                defs.push_back(std::move(def));
            }
            // Pushed for a state without behaviours too, so that behaviours[i] always belongs to
            // states()[i].
            asset->behaviours.push_back(std::move(defs));
        }
        // An object path needs a tree of objects to be resolved in, and an animator file has none.
        // The first one recorded by the context is reported.
        if (!ctx.pendingPaths().empty())
            throw ContentError(name, ctx.pendingPaths().front().pointer,
                               "expected no object paths in a state behaviour");
        m_animators[asset->name] = std::move(asset);
    }
}

// A clip shows sprites of the atlas and calls operations by name; a name that matches nothing
// would draw nothing or call nothing, without a word.
void ContentLibrary::checkClipReferences(const AnimatorController& controller, const std::string& file) const {
    for (const AnimationClip& clip : controller.clips()) {
        // Builds the pointer for the message step by step: the third frame of clip "idle" is
        // reported at "/clips/idle/frames/2/sprite".
        const std::string at = pointerJoin("/clips", clip.name());
        for (std::size_t i = 0; i < clip.frames().size(); ++i) {
            const std::string& sprite = clip.frames()[i].sprite;
            if (!hasSprite(sprite))
                throw ContentError(file, pointerJoin(at + "/frames", i) + "/sprite",
                                   "expected the name of a sprite from content/sprites, found \"" + sprite + "\"");
        }
        for (const AnimationEvent& event : clip.events())
            if (!m_types.knowsOperation(event.function))
                throw ContentError(file, event.pointer + "/function",
                                   "expected the name of an operation of a component class, found \"" + event.function +
                                       "\"");
    }
}

// Returns a reference even for an unknown name, so the empty string is static and outlives the
// call.
const std::string& ContentLibrary::fileOf(const std::map<std::string, std::string, std::less<>>& files,
                                          std::string_view name) const {
    static const std::string none;
    auto it = files.find(name);
    return it == files.end() ? none : it->second;
}

const AnimatorAsset* ContentLibrary::findAnimator(std::string_view name) const {
    auto it = m_animators.find(name);
    return it == m_animators.end() ? nullptr : it->second.get();
}

// Only the root's name is checked and recorded here; the rest of the document waits for
// parseTemplate(), when the names of all templates are known.
void ContentLibrary::indexTemplates() {
    for (const fs::path& file : m_files.filesIn("templates")) {
        PendingTemplate t;
        t.file = file;
        t.display = display(file);
        t.document = readFile(file, t.display);
        if (!t.document.is_object() || !t.document.contains("name") || !t.document["name"].is_string())
            throw ContentError(t.display, "/name", "expected the template's root object with a \"name\"");
        // A copy, because the document holding the original is moved into the map below.
        const std::string name = t.document["name"].get<std::string>();
        if (m_docs->templates.count(name))
            throw ContentError(t.display, "/name",
                               "expected a template name unique under content/templates, found \"" + name +
                                   "\" also in " + m_docs->templates[name].display);
        m_docs->templates.emplace(name, std::move(t));
    }
}

// Builds the tree for one template, at most once. A template needed in the middle of another's
// build comes back here through findTemplate(), so the nested one is finished first.
void ContentLibrary::parseTemplate(PendingTemplate& t) {
    if (t.done) return;
    // If A contains B and B contains A, the second request for A arrives while its flag is still
    // set. Without this test the two would call each other until the stack ran out.
    if (t.parsing)
        throw ContentError(t.display, "", "expected templates that do not contain themselves, found a cycle");
    t.parsing = true;
    auto tree = std::make_unique<ObjectTemplate>();
    tree->name = t.document["name"].get<std::string>();
    tree->file = t.display;
    TreeBuilder builder(*tree, *this);
    builder.addObject(t.document, builder.context(t.display), "", -1);
    builder.finish();
    // Stored only when finished, so templateNamed() gives null and not half a tree while the build
    // is under way.
    t.tree = std::move(tree);
    t.parsing = false;
    t.done = true;
    t.document = nullptr; // the tree holds all of it now
}

// Parses the template if that has not happened yet, which is why it is not const; it may therefore
// throw for a fault in the template asked for. Null means no template has that name.
const ObjectTemplate* ContentLibrary::findTemplate(std::string_view name) {
    auto it = m_docs->templates.find(name);
    if (it == m_docs->templates.end()) return nullptr;
    parseTemplate(it->second);
    return it->second.tree.get();
}

// Never parses. Once the constructor is done each template has its tree, and null then means an
// unknown name.
const ObjectTemplate* ContentLibrary::templateNamed(std::string_view name) const {
    auto it = m_docs->templates.find(name);
    return it == m_docs->templates.end() ? nullptr : it->second.tree.get();
}

// Adds one scene file to the tree, its layout first. The base's objects come first, then this
// file's overrides, then its own objects, so the overrides are applied before the file's own
// objects exist. With nested layouts the deepest one is added first and the scene itself last.
void ContentLibrary::addSceneFile(TreeBuilder& builder, const fs::path& file, int depth, std::string& name) {
    const std::string shown = display(file);
    // Held across the recursive call below, which may add documents to the same map; the entry
    // does not move.
    const nlohmann::json& doc = sceneDocument(file, shown);
    ParseContext& ctx = builder.context(shown);
    if (!doc.is_object()) ctx.fail("", "expected a scene object {\"name\", \"objects\"}");
    // An unexpected key is a fault rather than ignored, so a misspelt "overrides" cannot silently
    // leave the layout unchanged.
    if (auto unknown = findUnknownKey(doc, {"name", "base", "overrides", "objects", "generatedBy"}))
        ctx.fail(pointerJoin("", unknown->key), unknown->expected);
    // A generated scene names the script that writes it; the game needs nothing more from that line.
    if (doc.contains("generatedBy")) FieldCodec<std::string>::parse(doc["generatedBy"], ctx, "/generatedBy");
    if (doc.contains("name")) name = FieldCodec<std::string>::parse(doc["name"], ctx, "/name");
    if (doc.contains("base")) {
        // The scene may lead through layouts at depths 1 to 4; a base named by the file at depth 4
        // is refused.
        if (depth >= kMaxBaseDepth)
            ctx.fail("/base", "expected at most " + std::to_string(kMaxBaseDepth) + " nested layouts");
        std::string base = FieldCodec<std::string>::parse(doc["base"], ctx, "/base");
        // The fault is this reference, not the file it names.
        if (const std::string why = sceneFileProblem(m_files, base); !why.empty()) ctx.fail("/base", why);
        // A layout's own name must not replace that of the scene built on it.
        std::string ignored;
        addSceneFile(builder, m_root / "scenes" / base, depth + 1, ignored);
    }
    if (doc.contains("overrides")) {
        const auto& list = doc["overrides"];
        if (!list.is_array()) ctx.fail("/overrides", "expected a list of overrides, found " + describeJson(list));
        if (list.size() > kMaxOverrides)
            ctx.fail("/overrides", "expected at most " + std::to_string(kMaxOverrides) + " overrides, found " +
                                       std::to_string(list.size()));
        // Applied in list order, each with its own pointer, so a fault names the exact entry.
        for (std::size_t i = 0; i < list.size(); ++i) builder.applyOverride(list[i], ctx, pointerJoin("/overrides", i));
    }
    if (doc.contains("objects")) {
        const auto& list = doc["objects"];
        if (!list.is_array()) ctx.fail("/objects", "expected a list of objects, found " + describeJson(list));
        for (std::size_t i = 0; i < list.size(); ++i) builder.addObject(list[i], ctx, pointerJoin("/objects", i), -1);
    }
}

// Builds the complete tree of one scene. finish() runs once, after the scene and all its layouts
// have been added.
std::unique_ptr<ObjectTemplate> ContentLibrary::parseScene(const fs::path& file, int depth) {
    auto tree = std::make_unique<ObjectTemplate>();
    tree->file = display(file);
    TreeBuilder builder(*tree, *this);
    std::string name;
    addSceneFile(builder, file, depth, name);
    // A name given only by the layout does not count, as addSceneFile() throws that one away.
    if (name.empty()) throw ContentError(tree->file, "/name", "expected the scene's \"name\"");
    builder.finish();
    tree->name = name;
    return tree;
}

// The battle scenes are most of the content by size; they are parsed on helper threads while the
// catalogues and templates are read here. A build list that cannot be read is left for
// loadBuildList() to report in its turn, and so is a name in it that is not a scene file.
void ContentLibrary::prefetchScenes() {
    const fs::path file = m_root / "build.json";
    try {
        // Kept for loadBuildList(), so that the file is parsed once and not twice.
        m_docs->buildList = readFile(file, display(file));
    } catch (const ContentError&) {
        return;
    }
    if (!m_docs->buildList->is_object() || !m_docs->buildList->contains("scenes") ||
        !(*m_docs->buildList)["scenes"].is_array())
        return;
    std::vector<std::pair<fs::path, std::string>> scenes;
    for (const auto& entry : (*m_docs->buildList)["scenes"]) {
        // A list past the limit is refused later by loadBuildList(); until then no more than the
        // limit is handed to the helpers.
        if (scenes.size() >= kMaxScenes) break;
        if (!entry.is_string()) continue;
        const std::string rel = entry.get<std::string>();
        if (!sceneFileProblem(m_files, rel).empty()) continue;
        scenes.emplace_back(m_root / "scenes" / rel, display(m_root / "scenes" / rel));
    }
    m_prefetch->start(m_files, scenes);
}

// Fills m_scenes in list order, so that the position in build.json is the build index. Each entry
// gets its name either from the verdict or from building the scene. The temporary scene documents
// are dropped at the end.
void ContentLibrary::loadBuildList(const ContentVerdict* trusted) {
    const fs::path file = m_root / "build.json";
    const std::string shown = display(file);
    // If the early read failed, the list is read again here, this time letting the fault out.
    nlohmann::json doc = m_docs->buildList ? std::move(*m_docs->buildList) : readFile(file, shown);
    // A moved-from optional still counts as holding a value, so it is emptied explicitly.
    m_docs->buildList.reset();
    if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array())
        throw ContentError(shown, "/scenes", "expected a list of scene files, index 0 first");
    const auto& list = doc["scenes"];
    if (list.size() > kMaxScenes)
        throw ContentError(shown, "/scenes",
                           "expected at most " + std::to_string(kMaxScenes) + " scenes, found " +
                               std::to_string(list.size()));
    // The verdict names the scenes of these very bytes; the list is read again only to find the files.
    m_checkedInFull = !trusted || trusted->sceneNames.size() != list.size();
    std::map<std::string, int> names;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string ptr = pointerJoin("/scenes", i);
        if (!list[i].is_string())
            throw ContentError(shown, ptr, "expected a scene file name, found " + describeJson(list[i]));
        const std::string rel = list[i].get<std::string>();
        if (const std::string why = sceneFileProblem(m_files, rel); !why.empty()) throw ContentError(shown, ptr, why);
        Scene scene{"", m_root / "scenes" / rel, nullptr};
        // The file name has been checked above, but the tree stays null until scene() is asked for
        // this index.
        if (!m_checkedInFull) {
            scene.name = trusted->sceneNames[i];
            m_scenes.push_back(std::move(scene));
            continue;
        }
        scene.tree = parseScene(scene.file, 0);
        ++m_scenesBuilt;
        scene.name = scene.tree->name;
        // Listing one file twice is allowed; two files with the same scene name are not. With
        // "a.json" at 0 and "b.json" at 1 both named "Field", index 1 finds index 0 under that
        // name with another file and fails.
        if (names.count(scene.name) && list[static_cast<std::size_t>(names[scene.name])].get<std::string>() != rel)
            throw ContentError(shown, ptr,
                               "expected scene names unique in the build list, found \"" + scene.name + "\" twice");
        // Keeps the first index when the name is already there, so later entries are compared with
        // the first file of that name.
        names.emplace(scene.name, static_cast<int>(i));
        m_scenes.push_back(std::move(scene));
    }
    if (m_scenes.empty()) throw ContentError(shown, "/scenes", "expected at least the main menu at index 0");
    // The trees are built, so the parsed layouts are no longer needed; scene() parses again what
    // it needs.
    m_docs->scenes.clear();
    // sceneDocument() tests for this null before asking for a document read ahead.
    m_prefetch.reset();
}

std::vector<SceneManager::Entry> ContentLibrary::buildList() const {
    std::vector<SceneManager::Entry> out;
    for (const Scene& scene : m_scenes) out.push_back(SceneManager::Entry{scene.name});
    return out;
}

std::vector<std::string> ContentLibrary::sceneNames() const {
    std::vector<std::string> out;
    for (const Scene& scene : m_scenes) out.push_back(scene.name);
    return out;
}

// Returns the tree for a build index, or null when the index is out of range. A scene not built at
// start is built on the first call and kept, so later calls return the same pointer. That first
// call needs the file bytes, so they must not be released while such scenes remain. It also
// changes the library despite being const and takes no lock, so threads must not make it at the
// same time.
const ObjectTemplate* ContentLibrary::scene(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(m_scenes.size())) return nullptr;
    Scene& scene = m_scenes[static_cast<std::size_t>(buildIndex)];
    if (!scene.tree) {
        // Building a scene reads no more than the bytes kept from the start and the templates,
        // which were all built at construction; only the scene list itself changes.
        auto& self = const_cast<ContentLibrary&>(*this);
        std::unique_ptr<ObjectTemplate> tree = self.parseScene(scene.file, 0);
        // Layout documents are shared within one scene's build here, not between scenes, which
        // keeps the parsed JSON from piling up as scenes are visited.
        self.m_docs->scenes.clear();
        ++m_scenesBuilt;
        // Set last: if the build throws, the tree stays null and a later call tries again.
        scene.tree = std::move(tree);
    }
    return scene.tree.get();
}

} // namespace palisade
