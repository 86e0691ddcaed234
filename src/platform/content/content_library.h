#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/animation/animator_controller.h"
#include "platform/content/content_files.h"
#include "platform/content/parse_context.h"
#include "platform/content/scene_manager.h"
#include "platform/objects/object_template.h"
#include "platform/physics/layer_matrix.h"
#include "platform/sound/sound_recipe.h"

namespace palisade {

class DocumentPrefetch;
struct ContentVerdict;

class LinkSettings;
class TypeRegistry;

// An animation state machine from content, with its states' entry behaviours checked.
class AnimatorAsset {
public:
    std::string name;
    std::unique_ptr<AnimatorController> controller;
    std::vector<std::vector<ComponentDef>> behaviours; // per state, in the state's order
};

// Everything under content/, loaded and checked at start-up: layers, the asset catalogues,
// animators, object templates and the build list of scenes. Any fault throws ContentError
// naming the file, the JSON pointer and what was expected.
// Given a verdict that vouches for these very bytes (this build checked all of them before), the
// scenes are built only when first asked for, from the bytes read at start; they are checked
// then just the same. Otherwise every scene is built and checked now. Build a scene on the
// game's thread only; everything else is read-only once constructed.
class ContentLibrary final : public ContentLookup {
public:
    ContentLibrary(const TypeRegistry& types, std::filesystem::path root);
    ContentLibrary(const TypeRegistry& types, ContentFiles files, const ContentVerdict* trusted);
    ~ContentLibrary() override;

    const std::filesystem::path& root() const { return m_root; }
    const LayerMatrix& layers() const { return m_layers; }
    std::vector<SceneManager::Entry> buildList() const;
    // The scene at a build index, built on first call if it was deferred; null past the list.
    // Throws ContentError for a deferred scene that does not hold (its bytes changed from the
    // ones the verdict vouched for only if the verdict was forged).
    const ObjectTemplate* scene(int buildIndex) const;
    // Whether every file was checked at construction, so a verdict may be written for it.
    bool checkedInFull() const { return m_checkedInFull; }
    // The bytes everything here was built from, for the checks that read them too (the art,
    // the game's price tables): every check of a start reads the same bytes the digest covers.
    const ContentFiles& files() const { return m_files; }
    // Lets go of those bytes once every check has read them; only a library checked in full,
    // as a deferred scene is built from them.
    void releaseCheckedBytes() {
        if (m_checkedInFull) m_files.releaseBytes();
    }
    // The names of the build list, index 0 first.
    std::vector<std::string> sceneNames() const;
    // The digest of the bytes read at start (ContentFiles::digest()).
    const std::string& digest() const { return m_files.digest(); }
    // Scenes built so far, deferred ones counted once built.
    std::size_t scenesBuilt() const { return m_scenesBuilt; }
    const ObjectTemplate* templateNamed(std::string_view name) const;
    // The definitions behind each catalogue name (pixel grids, synth parameters, emitters), as
    // their files wrote them; reading one takes nlohmann/json.hpp.
    const std::map<std::string, nlohmann::json>& sprites() const;
    const std::map<std::string, nlohmann::json>& sounds() const;
    const std::map<std::string, nlohmann::json>& effects() const;
    // The outside web addresses of links.json, each checked to be https.
    const LinkSettings& links() const { return *m_links; }
    // The file that defines a catalogue entry ("content/sounds/effects.json"), for messages;
    // empty for a name that is not there.
    const std::string& spriteFile(std::string_view name) const { return fileOf(m_spriteFiles, name); }
    const std::string& soundFile(std::string_view name) const { return fileOf(m_soundFiles, name); }
    const std::string& effectFile(std::string_view name) const { return fileOf(m_effectFiles, name); }
    // The checked recipe of a sound, ready to render; null for a name not in the catalogue.
    const SoundRecipe* soundRecipe(std::string_view name) const;
    // Content files read while loading; each is read once, however many scenes build on it.
    std::size_t filesRead() const { return m_filesRead; }

    // ContentLookup
    const TypeRegistry& types() const override { return m_types; }
    const ObjectTemplate* findTemplate(std::string_view name) override;
    bool hasSprite(std::string_view name) const override;
    bool hasSound(std::string_view name) const override;
    const AnimatorAsset* findAnimator(std::string_view name) const override;
    bool hasEffect(std::string_view name) const override;
    int layerIndex(std::string_view name) const override { return m_layers.indexOf(name); }

private:
    struct PendingTemplate;
    struct Documents;
    std::string display(const std::filesystem::path& file) const;
    nlohmann::json readFile(const std::filesystem::path& file, const std::string& shown);
    const nlohmann::json& sceneDocument(const std::filesystem::path& file, const std::string& shown);
    void loadCatalogue(const std::string& folder, std::map<std::string, nlohmann::json>& into,
                       std::map<std::string, std::string, std::less<>>& origin);
    const std::string& fileOf(const std::map<std::string, std::string, std::less<>>& files,
                              std::string_view name) const;
    void checkSounds();
    void loadAnimators();
    void checkClipReferences(const AnimatorController& controller, const std::string& file) const;
    void indexTemplates();
    void parseTemplate(PendingTemplate& t);
    void prefetchScenes();
    void loadBuildList(const ContentVerdict* trusted);
    struct Scene {
        std::string name;
        std::filesystem::path file;
        std::unique_ptr<ObjectTemplate> tree; // null while deferred
    };
    void loadLinks();
    std::unique_ptr<ObjectTemplate> parseScene(const std::filesystem::path& file, int depth);
    void addSceneFile(class TreeBuilder& builder, const std::filesystem::path& file, int depth, std::string& name);

    const TypeRegistry& m_types;
    std::filesystem::path m_root;
    LayerMatrix m_layers;
    std::unique_ptr<Documents> m_docs; // the JSON held, only the catalogues past loading
    std::unique_ptr<LinkSettings> m_links;
    std::map<std::string, std::string, std::less<>> m_spriteFiles, m_soundFiles, m_effectFiles;
    std::map<std::string, SoundRecipe, std::less<>> m_soundRecipes;
    std::map<std::string, std::unique_ptr<AnimatorAsset>, std::less<>> m_animators;
    ContentFiles m_files;
    mutable std::vector<Scene> m_scenes;
    mutable std::size_t m_scenesBuilt = 0;
    bool m_checkedInFull = true;
    std::unique_ptr<DocumentPrefetch> m_prefetch; // only while loading
    std::size_t m_filesRead = 0;
};

} // namespace palisade
