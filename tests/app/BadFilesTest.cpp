// Hostile and broken files given to the game binary: each ends the run with
// status 2 and one printable line naming the file, before anything is
// stored; none crashes, hangs or eats the machine's memory.
#include "support/EngineFixture.h"
#include "support/RunFrontline.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace app {
namespace {

namespace fs = std::filesystem;

// Repeats open depth times, then inner, then close as often, so nested(2, "[", "]", "") gives
// "[[]]". It loops instead of recursing, so the 100000 levels one case asks for cost no stack
// here.
std::string nested(int depth, const std::string& open, const std::string& close, const std::string& inner) {
    std::string s;
    for (int i = 0; i < depth; ++i) s += open;
    s += inner;
    for (int i = 0; i < depth; ++i) s += close;
    return s;
}

// Creates the missing parent folders first, as an ofstream does not. An existing file is
// truncated, which lets a case replace the default scene. The stream is a temporary, so it is
// flushed and closed at the end of the statement, before the game can read the file.
void write(const std::string& path, const std::string& text) {
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The scene for cases that break a script or the product settings: it gives the run something to
// load, so that the complaint is about the file the case supplies.
const char* const kScene = R"({"objects": [{"name": "Post"}]})";

// One broken input and the complaint it must cause. The name doubles as the case's folder and as
// the googletest name, so it has to be unique and made of letters, digits or underscores.
struct BadRun {
    const char* name;
    // Files to write under the case's folder (scenes/, prefabs/, ...).
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<std::string> args; // "@" at the start of an argument is the case's folder
    const char* message;
};

// googletest finds this by argument-dependent lookup, so it must stay in BadRun's namespace.
// Without it a failure would print the struct as raw bytes.
void PrintTo(const BadRun& c, std::ostream* os) { *os << c.name; }

class BadFiles : public ::testing::TestWithParam<BadRun> {};

TEST_P(BadFiles, EndTheRunWithStatusTwoAndOnePrintableLine) {
    const BadRun& c = GetParam();
    const std::string dir = fl::test::tempDir() + "/" + c.name;
    // A settings.db left by an earlier run would fail the last check below, so the folder starts
    // empty.
    fs::remove_all(dir);
    write(dir + "/scenes/Post.scene.json", kScene);
    for (const auto& [path, text] : c.files) write(dir + "/" + path, text);
    // The 0.2 s limit ends the run soon even if the game accepts the file, so the test then fails
    // on the status instead of playing on.
    std::vector<std::string> args = {"--scenes", dir + "/scenes", "--scene", "Post", "--seconds", "0.2",
                                     "--settings", dir + "/settings.db"};
    // rfind with position 0 can match only at the start, so "@/script.json" becomes the case's
    // folder plus "/script.json", while "--script" passes unchanged.
    for (std::string a : c.args) args.push_back(a.rfind("@", 0) == 0 ? dir + a.substr(1) : a);
    const auto r = fl::test::runFrontline(args);
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << "got: " << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
    // The last character is left out because it is the newline, itself below 0x20. With no output,
    // size() - 1 wraps to the largest value and substr clamps it, so the loop body does not run.
    // The casts keep bytes from 0x80 up from comparing as negative numbers.
    for (char ch : r.err.substr(0, r.err.size() - 1))
        EXPECT_TRUE(static_cast<unsigned char>(ch) >= 0x20 && static_cast<unsigned char>(ch) < 0x7f)
            << "raw byte " << int(static_cast<unsigned char>(ch)) << " in: " << r.err;
    // The path was passed as --settings, so a game that opened its store before checking the input
    // would have left a file here.
    EXPECT_FALSE(fs::exists(dir + "/settings.db")) << "nothing stored";
}

// A chain of prefabs, each holding two of the next: a few kilobytes that
// would build 2^40 objects.
std::vector<std::pair<std::string, std::string>> doublingPrefabs(int levels) {
    std::vector<std::pair<std::string, std::string>> files;
    for (int i = 0; i < levels; ++i) {
        const std::string next = "P" + std::to_string(i + 1);
        // With 40 levels the files are P0 to P39. P39 is the leaf and refers to nothing further,
        // so no reference is missing and the object limit is what stops the load. P0 to P38
        // double: one P0 holds two P1, four P2 and so on.
        const std::string body = i + 1 == levels ? R"({"object": {"name": "Leaf"}})"
                                                 : R"({"object": {"name": "Twice", "children": [{"prefab": ")" + next +
                                                       R"("}, {"prefab": ")" + next + R"("}]}})";
        files.emplace_back("prefabs/P" + std::to_string(i) + ".prefab.json", body);
    }
    files.emplace_back("scenes/Post.scene.json", R"({"objects": [{"prefab": "P0"}]})");
    return files;
}

// Positions in the messages are line:column, counted from 1. In HugeNumberInScene the number
// starts at column 42. In DeepChildren the 13 characters up to the first "[" open two levels and
// each 14-character unit opens two more: 127 units reach level 256 at column 1791, so the brace at
// column 1792 is the first one too deep. In the script of bare brackets that is column 257. In
// GroundFarFromTheOrigin the 30 m box around x = 65536 starts at 65536 - 15 = 65521.
INSTANTIATE_TEST_SUITE_P(
    Run, BadFiles,
    ::testing::Values(
        BadRun{"HugeNumberInScene",
               {{"scenes/Post.scene.json", R"({"objects": [{"transform": {"position": [1e999, 0, 0]}}]})"}},
               {}, "Post.scene.json:1:42: malformed JSON: the number 1e999 is too large"},
        BadRun{"HugeNumberInPrefab",
               {{"scenes/Post.scene.json", R"({"objects": [{"prefab": "Crate"}]})"},
                {"prefabs/Crate.prefab.json", R"({"object": {"layer": -1e999}})"}},
               {}, "Crate.prefab.json:1:22: malformed JSON: the number -1e999 is too large"},
        BadRun{"HugeNumberInScript", {{"script.json", R"({"actions": [{"at": 1e999, "do": "quit"}]})"}},
               {"--script", "@/script.json"}, "script.json:1:21: malformed JSON: the number 1e999"},
        BadRun{"HugeNumberInConfig", {{"product.json", R"({"ads": {"fillRate": 1e400}})"}},
               {"--config", "@/product.json"}, "product.json:1:22: malformed JSON: the number 1e400"},
        BadRun{"DeepChildren",
               {{"scenes/Post.scene.json",
                 R"({"objects": [)" + nested(8000, R"({"children": [)", "]}", "") + "]}"}},
               {}, "Post.scene.json:1:1792: malformed JSON: nested deeper than 256 levels"},
        BadRun{"DeepArraysInScript", {{"script.json", nested(100000, "[", "]", "")}},
               {"--script", "@/script.json"}, "script.json:1:257: malformed JSON: nested deeper than 256"},
        BadRun{"PrefabsThatDoubleEachLevel", doublingPrefabs(40), {}, "more than 100000 objects in one load"},
        BadRun{"OversizedScene",
               {{"scenes/Post.scene.json",
                 R"({"objects": [], "name": ")" + std::string(17 << 20, 'x') + "\"}"}},
               {}, "Post.scene.json: cannot read the file: larger than 16 MiB"},
        BadRun{"LayerPastThirtyTwoBits", {{"scenes/Post.scene.json", R"({"objects": [{"layer": 4294967296}]})"}},
               {}, "Post.scene.json: /objects/0/layer: a layer is a whole number 0..31"},
        BadRun{"WronglyTypedTimeout", {{"product.json", R"({"http": {"timeoutSeconds": "ten"}})"}},
               {"--config", "@/product.json"}, "product.json: product settings: http.timeoutSeconds should be"},
        BadRun{"QueueSizePastSixtyThreeBits",
               {{"product.json", R"({"analytics": {"maxQueued": 9223372036854775808}})"}},
               {"--config", "@/product.json"}, "product.json: product settings: analytics.maxQueued should be"},
        BadRun{"WronglyTypedPromotionTimeout", {{"product.json", R"({"crossPromo": {"timeoutSeconds": "ten"}})"}},
               {"--config", "@/product.json"}, "product.json: product settings: crossPromo.timeoutSeconds should be"},
        BadRun{"PromotedIconsTooLarge", {{"product.json", R"({"crossPromo": {"maxIconPixels": 100000}})"}},
               {"--config", "@/product.json"}, "product.json: product settings: crossPromo.maxIconPixels should be"},
        BadRun{"PromotionListAddressNotAText", {{"product.json", R"({"crossPromo": {"fetchURL": 7}})"}},
               {"--config", "@/product.json"}, "product.json: product settings: crossPromo.fetchURL should be"},
        // The missing picture's warning must not come before the one line.
        BadRun{"CreativeMissingThenOutsideAssets",
               {{"product.json",
                 R"({"ads": {"creatives": [{"banner": "assets/none.png"}, {"banner": "/etc/passwd"}]}})"}},
               {"--config", "@/product.json"}, "product.json: product settings: ads.creatives: '/etc/passwd'"},
        BadRun{"FolderAsScript", {{"script/keep", ""}}, {"--script", "@/script"},
               "script: cannot read the file: it is not a regular file"},
        BadRun{"ControlBytesInAKey", {{"scenes/Post.scene.json", R"({"objects": [{"\u001b[2Jname": 1}]})"}}, {},
               "unknown key '\\x1b[2Jname'"},
        // Navigation meshes that would take gigabytes to build, or crash the build.
        BadRun{"GroundFarFromTheOrigin",
               {{"scenes/Post.scene.json", R"({"objects": [{"name": "Ground", "transform": {"position": [65536, 0, 0]},
                   "components": [{"type": "NavMeshSource", "size": [30, 1, 30]}]}]})"}},
               {}, "Post.scene.json: Ground (NavMeshSource): the level geometry reaches x = 65521 m; the navigation mesh is built within 10000 m"},
        BadRun{"NavigationCellsOfANanometre",
               {{"scenes/Post.scene.json", R"({"settings": {"navigation": {"cellSize": 1e-9}}, "objects": [{"name": "Ground",
                   "components": [{"type": "NavMeshSource", "size": [30, 1, 30]}]}]})"}},
               {}, "Post.scene.json: settings/navigation/cellSize: expected a number of metres from 0.05 to 10"},
        BadRun{"AnInactiveCrateTwoHundredKilometresOut",
               {{"scenes/Post.scene.json", R"({"objects": [{"name": "Ground",
                   "components": [{"type": "NavMeshSource", "size": [30, 1, 30]}]},
                   {"name": "Crate", "active": false, "transform": {"position": [0, 0, 200000]},
                   "components": [{"type": "NavMeshSource", "area": "obstacle"}]}]})"}},
               {}, "Post.scene.json: Crate (NavMeshSource): the level geometry reaches z = "},
        BadRun{"TwoFieldsTooFarApartForTheCells",
               {{"scenes/Post.scene.json", R"({"objects": [
                   {"name": "West", "transform": {"position": [-1000, 0, 0]}, "components": [{"type": "NavMeshSource", "size": [300, 1, 300]}]},
                   {"name": "East", "transform": {"position": [1000, 0, 0]}, "components": [{"type": "NavMeshSource", "size": [300, 1, 300]}]}]})"}},
               {}, "Post.scene.json: navigation: the level geometry (2300 x 1 x 300 m) is too large for cells of 0.3 x 0.1 m"},
        BadRun{"BytesThatAreNotUtf8", {{"scenes/Post.scene.json", "{\"objects\": [{\"name\": \"\xff\xfe\"}]}"}},
               {}, "Post.scene.json:1:"}),
    [](const ::testing::TestParamInfo<BadRun>& info) { return info.param.name; });

// Opening a pipe for reading normally blocks until some process opens it for writing, and nothing
// here does. The game therefore has to refuse it without a blocking open; otherwise runFrontline
// would be left waiting.
TEST(BadFilesPipe, APipeAsConfigIsRefusedWithoutWaitingForAWriter) {
    const std::string dir = fl::test::tempDir() + "/pipe";
    fs::create_directories(dir);
    const std::string fifo = dir + "/product.json";
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    const auto r = fl::test::runFrontline({"--config", fifo, "--settings", dir + "/settings.db"});
    EXPECT_EQ(r.status, 2) << r.err;
    EXPECT_NE(r.err.find("product.json: cannot read the file: it is not a regular file"), std::string::npos) << r.err;
}

} // namespace
} // namespace app
