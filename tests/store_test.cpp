// The local key-value store: round trip, bad files, and crash safety of flush.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/data/store.h"

namespace fs = std::filesystem;

namespace {

struct StoreTest : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("act-store-" + std::to_string(getpid()));
        fs::remove_all(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    void write(const std::string& name, const std::string& text) {
        fs::create_directories(dir);
        std::ofstream(dir / name, std::ios::binary) << text;
    }
};

}  // namespace

TEST_F(StoreTest, RoundTripCreatesTheFolder) {
    fs::path deep = dir / "a" / "b";
    {
        auto s = rt::LocalStore::open(deep.string(), "setlanguageSharedObject");
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->has("lang"));
        s->setString("lang", "pt-BR \"quoted\" \xc3\xa9");
        s->setNumber("volume", 0.75);
        s->setNumber("count", 12345678901.0);
        s->setString("gone", "x");
        s->remove("gone");
        ASSERT_TRUE(s->flush());
    }
    ASSERT_TRUE(fs::exists(deep / "setlanguageSharedObject.json"));
    auto s = rt::LocalStore::open(deep.string(), "setlanguageSharedObject");
    EXPECT_EQ(s->getString("lang"), "pt-BR \"quoted\" \xc3\xa9");
    EXPECT_EQ(s->getNumber("volume"), 0.75);
    EXPECT_EQ(s->getNumber("count"), 12345678901.0);
    EXPECT_FALSE(s->has("gone"));
    // A value of the other kind is not returned.
    EXPECT_EQ(s->getNumber("lang"), std::nullopt);
    EXPECT_EQ(s->getString("volume"), std::nullopt);
    // No temporary files are left beside the store.
    int files = 0;
    for (auto& e : fs::directory_iterator(deep)) files += e.is_regular_file();
    EXPECT_EQ(files, 1);
}

// Values of kinds the store does not use are dropped, but a reader can ask
// what the file held there; a value set later replaces the description.
TEST_F(StoreTest, DroppedValuesCanStillBeDescribed) {
    write("s.json", R"({"a": null, "b": true, "c": {"x": 1}, "d": [1, 2], "e": false, "n": 7, "t": "x\u0001"})");
    auto s = rt::LocalStore::open(dir.string(), "s");
    ASSERT_TRUE(s);
    const std::pair<const char*, const char*> said[] = {
        {"a", "null"}, {"b", "true"},         {"c", "an object"},          {"d", "a list"},
        {"e", "false"}, {"n", "the number 7"}, {"t", "the text \"x\\x01\""}, {"none", ""}};
    for (auto& [key, what] : said) EXPECT_EQ(s->describe(key), what) << key;
    for (const char* k : {"a", "b", "c", "d", "e"}) {
        EXPECT_FALSE(s->has(k)) << k;
        EXPECT_EQ(s->getNumber(k), std::nullopt) << k;
    }
    s->setNumber("a", 2);
    EXPECT_EQ(s->describe("a"), "the number 2");
    s->remove("b");
    EXPECT_EQ(s->describe("b"), "");
}

TEST_F(StoreTest, OpeningTwiceSharesTheValues) {
    auto a = rt::LocalStore::open(dir.string(), "shared");
    auto b = rt::LocalStore::open(dir.string(), "shared");
    a->setNumber("n", 3);
    EXPECT_EQ(b->getNumber("n"), 3);
}

TEST_F(StoreTest, CorruptOrOddFilesReadAsEmptyWithOneLine) {
    const std::pair<const char*, const char*> cases[] = {
        {"truncated", "{\"lang\": \"pt"},
        {"array", "[1, 2, 3]"},
        {"binary", "\x01\x02\xff\xfe"},
        {"empty", ""},
    };
    for (auto& [name, text] : cases) {
        write(std::string(name) + ".json", text);
        testing::internal::CaptureStderr();
        auto s = rt::LocalStore::open(dir.string(), name);
        std::string err = testing::internal::GetCapturedStderr();
        ASSERT_TRUE(s) << name;
        EXPECT_EQ(s->size(), 0u) << name;
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << name << ": " << err;
        EXPECT_NE(err.find(std::string(name) + ".json"), std::string::npos) << err;
        // The store still works and replaces the bad file.
        s->setNumber("x", 1);
        EXPECT_TRUE(s->flush());
    }
    // Values that are neither numbers nor strings are dropped quietly.
    write("mixed.json", R"({"a": 1, "b": "two", "c": [3], "d": null, "e": true})");
    testing::internal::CaptureStderr();
    auto s = rt::LocalStore::open(dir.string(), "mixed");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    EXPECT_EQ(s->size(), 2u);
}

TEST_F(StoreTest, BadNamesAndUnwritableFolders) {
    testing::internal::CaptureStderr();
    for (const char* bad : {"", "a/b", "..", "x..y", "name with space", "../up", "é"})
        EXPECT_FALSE(rt::LocalStore::open(dir.string(), bad)) << bad;
    testing::internal::GetCapturedStderr();

    // A missing folder reads as empty, without complaint.
    testing::internal::CaptureStderr();
    auto s = rt::LocalStore::open((dir / "nowhere").string(), "prefs");
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
    ASSERT_TRUE(s);
    EXPECT_EQ(s->size(), 0u);

    // A file where the folder should be: flush fails and says why.
    write("blocker", "x");
    testing::internal::CaptureStderr();
    auto t = rt::LocalStore::open((dir / "blocker" / "sub").string(), "prefs");
    testing::internal::GetCapturedStderr();
    t->setNumber("x", 1);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(t->flush());
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("prefs.json"), std::string::npos) << err;
    EXPECT_NE(err.find("not a folder"), std::string::npos) << err;
}

TEST_F(StoreTest, KilledWhileFlushingLeavesOldOrNewValue) {
    // A child flushes two alternating states in a loop, each with a payload
    // large enough that a write takes a while; it is killed at a random
    // moment. The file must always parse to one of the two whole states.
    fs::create_directories(dir);
    auto payload = [](int which) { return std::string(256 << 10, which ? 'b' : 'a'); };
    {
        auto s = rt::LocalStore::open(dir.string(), "crash");
        s->setNumber("state", 0);
        s->setString("payload", payload(0));
        ASSERT_TRUE(s->flush());
    }
    std::mt19937 rng(7);
    int sawNew = 0;
    for (int iter = 0; iter < 50; ++iter) {
        int ready[2];
        ASSERT_EQ(pipe(ready), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(ready[0]);
            auto s = rt::LocalStore::open(dir.string(), "crash");
            for (int i = 1; i < 1000000; ++i) {
                s->setNumber("state", i % 2);
                s->setString("payload", payload(i % 2));
                s->flush();
                if (i == 1) {
                    // Tell the parent the loop is running, so the kill lands inside it.
                    char c = 1;
                    (void)!::write(ready[1], &c, 1);
                    close(ready[1]);
                }
            }
            _exit(0);
        }
        close(ready[1]);
        char c;
        ASSERT_EQ(::read(ready[0], &c, 1), 1);
        close(ready[0]);
        usleep(std::uniform_int_distribution<int>(0, 25000)(rng));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);

        std::ifstream in(dir / "crash.json", std::ios::binary);
        ASSERT_TRUE(in) << "iteration " << iter;
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        auto j = nlohmann::json::parse(text, nullptr, false);
        ASSERT_FALSE(j.is_discarded()) << "iteration " << iter << ": torn file of " << text.size() << " bytes";
        ASSERT_TRUE(j.contains("state") && j.contains("payload"));
        int state = j["state"].get<int>();
        ASSERT_TRUE(state == 0 || state == 1);
        ASSERT_EQ(j["payload"].get<std::string>(), payload(state)) << "iteration " << iter;
        sawNew += state;
    }
    RecordProperty("flushes_seen_completed", sawNew);
    // Leftover temporary files of killed writers do not disturb the store.
    auto s = rt::LocalStore::open(dir.string(), "crash");
    EXPECT_TRUE(s->has("state"));
}
