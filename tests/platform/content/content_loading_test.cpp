/*
 * Checks how a content folder is loaded: broken folders must be refused with a message that leads
 * an editor to the mistake, and sound ones must give the expected scenes. The refusal tests are
 * tables of small JSON files; each row is written to its own folder, loaded through a
 * ContentLibrary, and the text of the resulting ContentError is compared. The remaining tests load
 * valid folders and look at the built world, the number of files read and the game's own content.
 * Folders must be complete before a library is made from them, because loading and checking happen
 * in its constructor.
 */
#include "platform/engine_fixture.h"

#include <gmock/gmock.h>

#include "game/game_types.h"
#include "platform/content/content_error.h"

namespace palisade::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// The message a content folder is refused with, or "" when it loads.
std::string refusal(const ContentDir& dir) {
    // The constructor does the loading, so making the library is the whole trial. Only
    // ContentError counts as a refusal; another kind of exception leaves this helper and fails the
    // test, which keeps a crash-like error from passing as a proper message.
    try {
        ContentLibrary library(testTypes(), dir.root());
        return "";
    } catch (const ContentError& e) {
        return e.what();
    }
}

// One object in the scene "empty", written as JSON.
std::string sceneWith(const std::string& objects) { return R"({"name": "empty", "objects": [)" + objects + "]}"; }

// The Holder sits on the root of the template and Leader is its child, so a path such as "Leader"
// starts at Squad and goes one step down. The %s marks where the fields go and is replaced as
// plain text, not by printf.
const char* const kSquad = R"({"name": "Squad", "components": [{"type": "Holder", "fields": %s}],
                              "children": [{"name": "Leader"}]})";

std::string squadWith(const std::string& fields) {
    // Works on a copy, so the pattern keeps its marker for the next call. The fields must be a
    // complete JSON object, braces included, because they are pasted in unchanged.
    std::string text = kSquad;
    text.replace(text.find("%s"), 2, fields);
    return text;
}

// One row of a refusal table. The label is only for the test's output, and each file is a path
// inside the content folder paired with its full text. The two message parts are matched
// differently: the first must open the message, the second may stand anywhere in it.
struct Fault {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    std::string where; // "<file>: <pointer>: expected", the start of the message
    std::string expected; // what else the message must say
};

// Each fault's files, alone in a content folder, are refused with its message.
void expectRefused(const std::vector<Fault>& faults) {
    for (const Fault& f : faults) {
        SCOPED_TRACE(f.what);
        // A new folder for each row keeps one row's broken file from causing the next row's
        // refusal. Rows that write only build.json rely on scenes/empty.json being there already,
        // which is why their fault is at /scenes/1 and not at /scenes/0.
        ContentDir dir;
        for (const auto& [file, text] : f.files) dir.write(file, text);
        const std::string message = refusal(dir);
        // A folder that loads by mistake gives an empty message, which cannot start with the
        // expected text, so a missing check fails here too. These are EXPECTs so that one wrong
        // row does not hide the results of the rows after it.
        EXPECT_THAT(message, StartsWith(f.where));
        EXPECT_THAT(message, HasSubstr(f.expected));
    }
}

// Covers ordinary editing mistakes: misspelt names, wrong types, broken paths, duplicates and
// missing references. The pointer has to reach the exact value at fault, not merely the object
// that holds it.
TEST(ContentLoadingTest, EveryFaultNamesItsFilePointerAndWhatWasExpected) {
    // Messages name files from "content/" onwards, wherever the test folder really lies, so these
    // prefixes can be fixed strings.
    const std::string scene = "content/scenes/empty.json: ";
    const std::string squad = "content/templates/squad.json: ";
    // Pointers count from zero: in the list [1, 2.5] the bad item is the second, so its pointer
    // ends in /list/1. For a scene built on a layout, the file named is the one that holds the
    // mistake: a bad override is reported in the scene, but a bad field in the layout is reported
    // in layout.json. A required reference that neither of them gives is reported at the layout's
    // component, where it was left out.
    const std::vector<Fault> faults = {
        {"unknown component",
         {{"scenes/empty.json", sceneWith(R"({"name": "Gun", "components": [{"type": "Cannon"}]})")}},
         scene + "/objects/0/components/0/type: expected",
         R"(unknown component "Cannon")"},
        {"unknown field",
         {{"scenes/empty.json",
           sceneWith(R"({"name": "A", "components": [{"type": "Holder", "fields": {"cuont": 1}}]})")}},
         scene + "/objects/0/components/0/fields/cuont: expected a field of Holder (count, speed,",
         R"(unknown field "cuont")"},
        {"wrong type",
         {{"scenes/empty.json",
           sceneWith(R"({"name": "A", "components": [{"type": "Holder", "fields": {"count": "three"}}]})")}},
         scene + "/objects/0/components/0/fields/count: expected a whole number",
         R"(found a string ("three"))"},
        {"wrong type inside a list",
         {{"scenes/empty.json",
           sceneWith(R"({"name": "A", "components": [{"type": "Holder", "fields": {"list": [1, 2.5]}}]})")}},
         scene + "/objects/0/components/0/fields/list/1: expected a whole number",
         "found a number (2.5)"},
        {"unknown key of an object",
         {{"scenes/empty.json", sceneWith(R"({"name": "A", "posiiton": [1, 2]})")}},
         scene + "/objects/0/posiiton: expected one of the keys",
         R"(found "posiiton")"},
        {"generator note that is not a text",
         {{"scenes/empty.json", R"({"name": "empty", "generatedBy": 3, "objects": []})"}},
         scene + "/generatedBy: expected a string",
         "found a number (3)"},
        {"unknown layer",
         {{"scenes/empty.json", sceneWith(R"({"name": "A", "layer": "Green"})")}},
         scene + "/objects/0/layer: expected a layer named in content/layers.json",
         R"(found "Green")"},
        {"unknown sprite",
         {{"scenes/empty.json",
           sceneWith(R"({"name": "A", "components": [{"type": "SpriteRenderer", "fields": {"sprite": "ghost"}}]})")}},
         scene + "/objects/0/components/0/fields/sprite: expected the name of a sprite",
         R"("ghost")"},
        {"path that leads nowhere",
         {{"templates/squad.json", squadWith(R"({"target": "Leader/Drummer"})")}},
         squad + "/components/0/fields/target: expected a path to an object",
         R"("Leader/Drummer", which leads nowhere)"},
        {"path to an object without the component",
         {{"templates/squad.json", squadWith(R"({"probe": "Leader"})")}},
         squad + "/components/0/fields/probe: expected \"Leader\" to carry a Probe",
         "found none"},
        {"template field naming no template",
         {{"templates/squad.json", squadWith(R"({"prefab": "Ghost"})")}},
         squad + "/components/0/fields/prefab: expected the name of an object template",
         R"("Ghost")"},
        {"copy of a missing template",
         {{"scenes/empty.json", sceneWith(R"({"template": "Ghost", "position": [1, 0]})")}},
         scene + "/objects/0/template: expected the name of an object template",
         R"("Ghost")"},
        {"duplicate sibling name",
         {{"templates/squad.json", R"({"name": "Squad", "children": [{"name": "Leader"}, {"name": "Leader"}]})"}},
         squad + "/children/1/name: expected a name unique among its siblings",
         R"(a second "Leader")"},
        {"duplicate root name in a scene",
         {{"scenes/empty.json", sceneWith(R"({"name": "A"}, {"name": "A"})")}},
         scene + "/objects/1/name: expected a name unique among its siblings",
         R"(a second "A")"},
        {"duplicate template name",
         {{"templates/squad.json", R"({"name": "Squad"})"}, {"templates/squad_copy.json", R"({"name": "Squad"})"}},
         "content/templates/squad_copy.json: /name: expected a template name unique",
         R"(also in content/templates/squad.json)"},
        {"malformed JSON",
         {{"scenes/empty.json", R"({"name": "empty", "objects": [})"}},
         scene + "/: expected valid JSON",
         "line 1"},
        {"scene file the build list names but that is not there",
         {{"build.json", R"({"scenes": ["empty.json", "missing.json"]})"}},
         "content/build.json: /scenes/1: expected a file under content/scenes",
         R"("missing.json")"},
        {"scene file the build list names that is there but not content",
         {{"build.json", R"({"scenes": ["empty.json", "menu.txt"]})"}, {"scenes/menu.txt", R"({"name": "menu"})"}},
         "content/build.json: /scenes/1: expected a .json file under content/scenes",
         R"("menu.txt")"},
        {"override of an object the layout lacks",
         {{"scenes/layout.json", R"({"objects": [{"name": "Systems"}]})"},
          {"scenes/empty.json",
           R"({"name": "empty", "base": "layout.json", "overrides": [{"object": "/Systems/Director"}]})"}},
         scene + "/overrides/0/object: expected the path of an object of the layout",
         R"("/Systems/Director")"},
        {"override of a component the object lacks",
         {{"scenes/layout.json", R"({"objects": [{"name": "Systems"}]})"},
          {"scenes/empty.json", R"({"name": "empty", "base": "layout.json",
             "overrides": [{"object": "/Systems", "component": "Holder", "fields": {"count": 2}}]})"}},
         scene + "/overrides/0/component: expected a component that /Systems carries",
         R"("Holder")"},
        {"fault inside the layout a scene builds on",
         {{"scenes/layout.json",
           R"({"objects": [{"name": "Systems", "components": [{"type": "Holder", "fields": {"flag": 1}}]}]})"},
          {"scenes/empty.json", R"({"name": "empty", "base": "layout.json"})"}},
         "content/scenes/layout.json: /objects/0/components/0/fields/flag: expected true or false",
         "found a number (1)"},
        {"sound recipe with a setting out of range, caught without rendering it",
         {{"sounds/effects.json", R"({"shot": {"kind": "effect", "layers": [{"source": "sine", "length": 0.1,
             "pitch": 0}]}})"}},
         "content/sounds/effects.json: /shot/layers/0/pitch: expected a number from 1 to 22050",
         "found a number (0)"},
        {"song with a bar that does not fill its time",
         {{"sounds/music.json", R"({"tune": {"kind": "song", "tempo": 120,
             "voices": {"fife": {"type": "melody", "tone": [{"wave": "sine"}]}},
             "sections": {"a": [{"fife": "C5:4"}]}, "form": ["a"]}})"}},
         "content/sounds/music.json: /tune/sections/a/0/fife: expected notes filling the bar",
         R"("C5:4")"},
        {"required reference given as null",
         {{"scenes/empty.json",
           sceneWith(R"({"name": "A", "components": [{"type": "Pointer", "fields": {"at": null}}]})")}},
         scene + "/objects/0/components/0/fields/at: expected a path to an object (this field may not be empty)",
         "found null"},
        {"required reference left out",
         {{"scenes/empty.json",
           sceneWith(R"({"name": "A", "components": [{"type": "Holder"}, {"type": "Pointer"}]})")}},
         scene + "/objects/0/components/1: expected a \"at\" field (a path to an object)",
         "Pointer cannot work without it, found none"},
        {"null inside a list of references",
         {{"scenes/empty.json",
           sceneWith(
               R"({"name": "A", "components": [{"type": "Pointer", "fields": {"at": "", "marks": ["", null]}}]})")}},
         scene + "/objects/0/components/0/fields/marks/1: expected a path to an object (this field may not be empty)",
         "found null"},
        {"required reference a layout leaves out and the scene's overrides do not give",
         {{"scenes/layout.json", R"({"objects": [{"name": "Systems", "components": [{"type": "Pointer"}]}]})"},
          {"scenes/empty.json", R"({"name": "empty", "base": "layout.json",
             "overrides": [{"object": "/Systems", "component": "Pointer", "fields": {"marks": []}}]})"}},
         "content/scenes/layout.json: /objects/0/components/0: expected a \"at\" field",
         "found none"},
        {"layout file that is not there",
         {{"scenes/empty.json", R"({"name": "empty", "base": "nowhere.json"})"}},
         scene + "/base: expected a file under content/scenes",
         R"("nowhere.json")"},
    };
    // Order within the table does not matter, since no row sees another's files.
    expectRefused(faults);
}

// Values a careless edit or a hostile file can hold: each is refused with the usual message
// rather than crashing, wrapping or stalling the game.
TEST(ContentLoadingTest, HostileValuesAreRefusedWithTheUsualMessage) {
    // This table keeps to the one scene file for most rows; those whose fault lies in a template,
    // an animation or the build list spell out their own prefix.
    const std::string scene = "content/scenes/empty.json: ";
    const std::string holder = R"({"name": "A", "components": [{"type": "Holder", "fields": %s}]})";
    // The pattern is copied for each call, because replace changes the string it works on. What
    // comes back is a whole scene whose single object carries one Holder with the given fields.
    auto withFields = [&](const std::string& fields) {
        std::string text = holder;
        return sceneWith(text.replace(text.find("%s"), 2, fields));
    };
    // Writes all the opening marks and then all the closing ones, so the text is balanced and its
    // depth is the only thing wrong with it.
    auto nested = [](int depth, const char* open, const char* close) {
        std::string text;
        for (int i = 0; i < depth; ++i) text += open;
        for (int i = 0; i < depth; ++i) text += close;
        return text;
    };
    // Built from the inside out. Every turn adds two levels, an object and its children list, so
    // 40 turns around the innermost object give 81 levels, past the limit of 64. Using the name
    // "A" throughout is no fault, as names need to differ only among siblings.
    std::string deepChildren = R"({"name": "A"})";
    for (int i = 0; i < 40; ++i) deepChildren = R"({"name": "A", "children": [)" + deepChildren + "]}";
    // One component more than the 64 allowed. The comma is put before every entry except the
    // first, here and in the lists below, because JSON permits none at the end.
    std::string components;
    for (int i = 0; i < 65; ++i) components += std::string(i ? ", " : "") + R"({"type": "Probe"})";
    // One item past the limit of 1024, each a valid whole number, so only the length can be
    // refused.
    std::string longList;
    for (int i = 0; i < 1025; ++i) longList += std::string(i ? ", " : "") + "1";
    // Longer than the 255 characters allowed for a file name; used both as a layout name and as a
    // build list entry.
    const std::string longName(300, 'a');
    // A Company makes 101 objects: itself and its 100 children. Forty copies make 4040, which fits
    // in 4096, and the next brings the total to 4141, so the refusal points at /objects/40. The
    // numbered names avoid the duplicate sibling fault, which would otherwise be a second reason
    // to refuse.
    std::string company, copies;
    for (int i = 0; i < 100; ++i) company += std::string(i ? ", " : "") + R"({"name": "M)" + std::to_string(i) + "\"}";
    for (int i = 0; i < 50; ++i)
        copies += std::string(i ? ", " : "") + R"({"template": "Company", "name": "C)" + std::to_string(i) + "\"}";
    // A small animation with one clip and one state, complete except for the gap in its events
    // list. Its only frame shows the sprite "dot", so the clip depends on a sprite file as well.
    const std::string clip = R"({"parameters": [], "clips": {"c": {"frames": [{"sprite": "dot", "duration": 1}],
        "events": [%s]}}, "states": [{"name": "S", "clip": "c"}], "default": "S"})";
    // The lambda returns a string by value: replace gives a reference to the local text, and the
    // result is copied before that text goes away. An empty argument leaves a valid empty events
    // list.
    auto withEvents = [&](const std::string& events) {
        std::string text = clip;
        return text.replace(text.find("%s"), 2, events);
    };
    // One event past the limit of 256. All share time 0 and the same function, so the number of
    // entries is what sets this list apart.
    std::string manyEvents;
    for (int i = 0; i < 257; ++i) manyEvents += std::string(i ? ", " : "") + R"({"time": 0, "function": "Ping"})";
    // Supplies the sprite the clip's frame asks for. The rows about events include it so that they
    // get past the frame check; the row about a missing sprite leaves it out and is refused for
    // exactly that.
    const std::pair<std::string, std::string> dot = {"sprites/dots.json",
                                                     R"({"dot": {"rows": ["x"], "palette": "p"}})"};

    // The numbers are chosen by where they stop fitting. 1e400 is too large even for a double, so
    // the file fails as JSON at its root, while 1e39 is a fine double but beyond a float's maximum
    // of about 3.4e38, so it is refused at its own field. 18446744073709551615 is 2^64 - 1, which
    // would turn into -1 if it were cut down to a signed integer. The message must show the value
    // as it was written, not a wrapped one.
    const std::vector<Fault> faults = {
        {"number past what a double holds",
         {{"scenes/empty.json", withFields(R"({"speed": 1e400})")}},
         scene + "/: expected valid JSON",
         "number overflow"},
        {"whole number past 2^63",
         {{"scenes/empty.json", withFields(R"({"count": 18446744073709551615})")}},
         scene + "/objects/0/components/0/fields/count: expected a whole number that fits 32 bits",
         "18446744073709551615"},
        {"number past what a float holds",
         {{"scenes/empty.json", withFields(R"({"speed": 1e39})")}},
         scene + "/objects/0/components/0/fields/speed: expected a number that fits a float",
         "1e+39"},
        {"float inside a vector past what a float holds",
         {{"scenes/empty.json", withFields(R"({"where": [1, -1e300]})")}},
         scene + "/objects/0/components/0/fields/where/1: expected a number that fits a float",
         "-1e+300"},
        {"button target that is not a string",
         {{"scenes/empty.json", sceneWith(R"({"name": "B", "components": [{"type": "Probe"}, {"type": "Button",
            "fields": {"onClick": [{"target": 5, "component": "Probe", "operation": "Ping"}]}}]})")}},
         scene + "/objects/0/components/1/fields/onClick/0/target: expected a string",
         "a number (5)"},
        {"values nested far too deep",
         {{"scenes/empty.json", withFields(R"({"list": )" + nested(100000, "[", "]") + "}")}},
         scene + "/: expected lists and objects nested at most 64 deep",
         "line 1"},
        {"children nested far too deep",
         {{"templates/deep.json", deepChildren}},
         "content/templates/deep.json: /: expected lists and objects nested at most 64 deep",
         "found deeper"},
        {"layout name past the file system's limit",
         {{"scenes/empty.json", R"({"name": "empty", "base": ")" + longName + R"("})"}},
         scene + "/base: expected a file name of at most 255 characters",
         "content/scenes"},
        {"layout name with a NUL in it",
         {{"scenes/empty.json", R"({"name": "empty", "base": "empty.json\u0000x"})"}},
         scene + "/base: expected a file name without control characters",
         "content/scenes"},
        {"build list name past the file system's limit",
         {{"build.json", R"({"scenes": [")" + longName + R"("]})"}},
         "content/build.json: /scenes/0: expected a file name of at most 255 characters",
         "content/scenes"},
        {"tag nothing looks for",
         {{"scenes/empty.json", sceneWith(R"({"name": "A", "tag": "zombiehealth"})")}},
         scene + "/objects/0/tag: expected a tag the game looks for",
         R"(found "zombiehealth")"},
        {"effect that is not there",
         {{"scenes/empty.json",
           sceneWith(R"({"name": "A", "components": [{"type": "ParticleEffect", "fields": {"effect": "smoek"}}]})")}},
         scene + "/objects/0/components/0/fields/effect: expected the name of a particle effect",
         R"("smoek")"},
        {"clip frame showing a sprite that is not there",
         {{"animations/a.json", withEvents("")}},
         "content/animations/a.json: /clips/c/frames/0/sprite: expected the name of a sprite",
         R"(found "dot")"},
        {"clip event calling an operation nothing has",
         {dot, {"animations/a.json", withEvents(R"({"time": 0, "function": "Pnig"})")}},
         "content/animations/a.json: /clips/c/events/0/function: expected the name of an operation",
         R"("Pnig")"},
        {"clip with too many events",
         {dot, {"animations/a.json", withEvents(manyEvents)}},
         "content/animations/a.json: /clips/c/events: expected at most 256 entries",
         "found 257"},
        {"object with too many components",
         {{"scenes/empty.json", sceneWith(R"({"name": "A", "components": [)" + components + "]}")}},
         scene + "/objects/0/components: expected at most 64 components",
         "found 65"},
        {"scene of copies that would make thousands of objects",
         {{"templates/company.json", R"({"name": "Company", "children": [)" + company + "]}"},
          {"scenes/empty.json", sceneWith(copies)}},
         scene + "/objects/40: expected a tree that makes at most 4096 objects",
         "copies of templates included"},
        {"position far past the battlefield",
         {{"scenes/empty.json", sceneWith(R"({"name": "A", "position": [9223372036854775807, 0]})")}},
         scene + "/objects/0/position/0: expected a number from -1000 to 1000",
         "9223372036854775807"},
        {"collider offset far past the battlefield",
         {{"scenes/empty.json", sceneWith(R"({"name": "A", "components": [{"type": "BoxCollider2D",
            "fields": {"offset": [0, 18446744073709551615]}}]})")}},
         scene + "/objects/0/components/0/fields/offset/1: expected a number from -1000 to 1000",
         "18446744073709551615"},
        {"collider of a negative size",
         {{"scenes/empty.json",
           sceneWith(R"({"name": "A", "components": [{"type": "BoxCollider2D", "fields": {"size": [-1, 1]}}]})")}},
         scene + "/objects/0/components/0/fields/size/0: expected a number from 0 to 1000",
         "found a number (-1)"},
        {"HUD placement far off the canvas",
         {{"scenes/empty.json", sceneWith(R"({"name": "A", "components": [{"type": "Text",
            "fields": {"rect": {"offset": [-9223372036854775808, 0]}}}]})")}},
         scene + "/objects/0/components/0/fields/rect/offset/0: expected a number from -10000 to 10000",
         "-9223372036854775808"},
        {"list field far longer than any tuning",
         {{"scenes/empty.json", withFields(R"({"list": [)" + longList + "]}")}},
         scene + "/objects/0/components/0/fields/list: expected a list of at most 1024 items",
         "found 1025"},
    };
    // Goes through the same check as the everyday mistakes, so extreme values must also give a
    // file, a pointer and an expectation.
    expectRefused(faults);
}

// Adds nothing to the fixture but a suite name. GoogleTest does not allow TEST and TEST_F to share
// one suite, so the tests that need an engine cannot be part of ContentLoadingTest.
class ContentFixtureTest : public EngineTest {};

// Follows values through three layers: a template, a layout that places a copy of it, and a scene
// that overrides the layout. The numbers differ from layer to layer, so each check shows which
// layer won.
TEST_F(ContentFixtureTest, ASceneBuildsOnItsLayoutWithOverridesApplied) {
    // The battle fills indices 1 and 2, with the empty scene at 0. Everything is written before
    // library() is first used, since a library reads its folder when it is made.
    content.write("build.json", R"({"scenes": ["empty.json", "battle.json", "battle.json"]})");
    // The position [9, 9] is there to be replaced by the layout's [1, 0], while the tag is given
    // nowhere else and so must survive the copying.
    content.write("templates/drummer.json", R"({"name": "Drummer", "tag": "Music", "position": [9, 9],
        "components": [{"type": "Probe", "fields": {"label": "drum"}}]})");
    // The Pointer is left without its required "at" on purpose. That is accepted only because the
    // scene's override fills it in; without one, the same layout is refused.
    content.write("scenes/layout.json", R"({"objects": [
        {"name": "Systems", "children": [
          {"name": "Director", "components": [{"type": "Holder", "fields": {"count": 1, "speed": 2}},
                                              {"type": "Pointer"}]}]},
        {"name": "Band", "template": "Drummer", "position": [1, 0]}]})");
    // A path with a leading slash starts at the scene's roots, while "../Band" starts at the
    // object that holds the field and goes up first. The scene's own object may point at objects
    // of the layout, so references have to be resolved with both sets in place. The first override
    // gives count and list but not speed, to show that fields are merged one by one.
    content.write("scenes/battle.json", R"({"name": "battle", "base": "layout.json",
        "overrides": [{"object": "/Systems/Director", "component": "Holder", "fields": {"count": 5, "list": [7]}},
                      {"object": "/Systems/Director", "component": "Pointer", "fields": {"at": "/Systems"}},
                      {"object": "/Systems", "position": [3, 0]},
                      {"object": "/Band", "active": false}],
        "objects": [{"name": "Extra", "components": [{"type": "Holder", "fields": {
                      "target": "/Systems/Director", "probe": "../Band"}}]}]})");

    EXPECT_EQ(library().buildList().size(), 3u);
    EXPECT_EQ(library().buildList()[2].name, "battle") << "one file may serve several indices";
    // Index 1 is the first battle entry. The test stops here if loading fails, because the lines
    // below use the world's objects without further checks.
    ASSERT_TRUE(engine().loadSceneNow(1));
    GameObject* director = world().find("Director");
    ASSERT_NE(director, nullptr);
    // Count went from 1 to 5 and the list from unset to [7], both through the override.
    const Holder& tuned = *director->getComponent<Holder>();
    EXPECT_EQ(tuned.count, 5);
    EXPECT_FLOAT_EQ(tuned.speed, 2) << "fields the override leaves alone keep the layout's value";
    EXPECT_EQ(tuned.list, std::vector<int>{7});
    EXPECT_FLOAT_EQ(world().find("Systems")->position().x, 3);
    EXPECT_EQ(director->getComponent<Pointer>()->at.get(), world().find("Systems"))
        << "a reference the layout leaves out may come from the scene's override";

    // The field named the object Band but holds that object's Probe component, so the way back to
    // the object is through gameObject(). Band is a root in the scene, which makes root() return
    // Band itself.
    const Holder& extra = *world().find("Extra")->getComponent<Holder>();
    EXPECT_EQ(extra.target.get(), director);
    ASSERT_NE(extra.probe.get(), nullptr);
    GameObject& band = *extra.probe->gameObject().root();
    EXPECT_EQ(band.name(), "Band") << "a copy of a template takes the name its scene gives it";
    EXPECT_EQ(band.tag(), "Music");
    EXPECT_FALSE(band.activeSelf());
    // The layout's 1 has replaced the template's 9.
    EXPECT_FLOAT_EQ(band.local().position.x, 1);
    // "drum" is the label the template gives its Probe. The override made Band inactive, so the
    // Probe must not have logged anything under that label.
    EXPECT_TRUE(entriesOf("drum").empty());
}

// Compares two counts instead of expecting a fixed number, so files that are read for any folder
// cancel out.
TEST(ContentLoadingTest, AFileIsReadOnceHoweverManyScenesBuildOnIt) {
    // Two layouts are stacked: each battle builds on battle_layout.json, which builds on
    // layout.json. Sharing therefore has to work for a layout's own base as well.
    const std::string battle = R"({"name": "%s", "base": "battle_layout.json"})";
    auto battleNamed = [&](const std::string& name) {
        std::string text = battle;
        return text.replace(text.find("%s"), 2, name);
    };
    ContentDir dir;
    dir.write("scenes/layout.json", R"({"objects": [{"name": "Systems"}]})");
    dir.write("scenes/battle_layout.json", R"({"base": "layout.json", "objects": [{"name": "Field"}]})");
    dir.write("scenes/a.json", battleNamed("a"));
    dir.write("scenes/b.json", battleNamed("b"));
    dir.write("scenes/c.json", battleNamed("c"));
    // b.json and c.json are already on disk but not listed. The comparison below holds only if
    // unlisted scene files are not read, so the list decides what is loaded.
    dir.writeBuildList({"empty.json", "a.json"});
    // The library is a temporary that is gone after this statement; only its count is kept, and
    // the second library starts afresh.
    const std::size_t oneBattle = ContentLibrary(testTypes(), dir.root()).filesRead();
    // Three entries are added but only two files, since c.json is listed twice. Reading it once
    // per entry would give three more reads instead of two.
    dir.writeBuildList({"empty.json", "a.json", "b.json", "c.json", "c.json"});
    const ContentLibrary library(testTypes(), dir.root());
    EXPECT_EQ(library.filesRead(), oneBattle + 2) << "only the two new battle files are read; their layouts are not";
    // Index 4 is the repeated entry, which must still lead to a complete scene although its file
    // was not read again.
    ASSERT_NE(library.scene(4), nullptr);
    EXPECT_EQ(library.scene(4)->name, "c");
}

// Uses the game's own type registry in place of testTypes(), so the shipped files are checked
// against the components the game itself registers.
TEST(ContentLoadingTest, TheGamesOwnContentLoads) {
    TypeRegistry types;
    registerGameTypes(types);
    // Turns a refusal into a test failure that shows the message, with the file and pointer to
    // correct.
    try {
        ContentLibrary library(types, PALISADE_TEST_CONTENT_DIR);
        const auto scenes = library.buildList();
        // 1 + 32 + 3 + 1 makes 37, so adding or removing a scene means changing this number. The
        // check also guards the access to the first entry below.
        ASSERT_EQ(scenes.size(), 37u) << "the menu, 32 missions, 3 war modes and the keg drill";
        EXPECT_EQ(scenes[0].name, "main menu");
    } catch (const ContentError& e) {
        FAIL() << e.what();
    }
}

} // namespace
} // namespace palisade::test
