#include "platform/text_encoding.h"

#include <random>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

namespace {

const std::string kReplacement = "\xEF\xBF\xBD";   // U+FFFD in UTF-8

struct CodePageCase {
    const char* utf8;
    std::string local;
};

const CodePageCase kCodePageCases[] = {
    {"", ""},
    {"ABC xyz 0123", "ABC xyz 0123"},
    {"纸样", "\xD6\xBD\xD1\xF9"},
    {"显示辅助线", "\xCF\xD4\xCA\xBE\xB8\xA8\xD6\xFA\xCF\xDF"},
    {"微软雅黑", "\xCE\xA2\xC8\xED\xD1\xC5\xBA\xDA"},
    {"A纸B", "A\xD6\xBD" "B"},
    {"€", "\xA2\xE3"},
    {"\xC2\x80", "\x81\x30\x81\x30"},      // U+0080: a four-byte character
    {"😀", "\x94\x39\xFC\x36"},            // beyond the BMP
    {"\xEF\xBF\xBD", "\x84\x31\xA4\x37"},  // U+FFFD itself
};

TEST(TextEncodingTest, ConvertsBothWays) {
    for (const auto& c : kCodePageCases) {
        EXPECT_EQ(Utf8ToLocal(c.utf8), c.local) << c.utf8;
        EXPECT_EQ(LocalToUtf8(c.local), c.utf8) << c.utf8;
    }
}

TEST(TextEncodingTest, AsciiIsRecognised) {
    EXPECT_TRUE(IsAscii(""));
    EXPECT_TRUE(IsAscii(std::string("a\0b", 3)));
    EXPECT_TRUE(IsAscii(std::string(100, '\x7F')));
    EXPECT_FALSE(IsAscii("纸"));
    // A high byte in every position of the word-wise scan and of its tail.
    for (std::size_t i = 0; i < 21; ++i) {
        std::string s(21, 'a');
        s[i] = '\x80';
        EXPECT_FALSE(IsAscii(s)) << i;
    }
}

TEST(TextEncodingTest, BadLocalBytesBecomeReplacementCharacters) {
    const struct {
        std::string local;
        std::string utf8;
    } cases[] = {
        {"\x81\x20", kReplacement + " "},
        {"\xFF", kReplacement},
        {"\x80", kReplacement},
        {"abc\x81", "abc" + kReplacement},                  // cut after a lead byte
        {"\x81\x30", kReplacement + "0"},                   // cut inside a four-byte character
        {"\xD6\xBD\xFF\xD1\xF9", "纸" + kReplacement + "样"},
        {"\xFF\xFF", kReplacement + kReplacement},
    };
    for (const auto& c : cases) EXPECT_EQ(LocalToUtf8(c.local), c.utf8);
}

TEST(TextEncodingTest, BadUtf8BecomesQuestionMarks) {
    EXPECT_EQ(Utf8ToLocal("\xC3"), "?");
    EXPECT_EQ(Utf8ToLocal("a\xED\xA0\x80" "b"), "a???b");   // an encoded surrogate
    EXPECT_EQ(Utf8ToLocal("\xFF纸"), "?\xD6\xBD");
}

TEST(TextEncodingTest, Utf16) {
    const struct {
        std::string utf16le;
        std::string utf8;
    } cases[] = {
        {"", ""},
        {std::string("A\0B\0", 4), "AB"},
        {"\xB8\x7E\x37\x68", "纸样"},
        {std::string("\x3D\xD8\x00\xDE", 4), "😀"},
        {std::string("\x3D\xD8" "A\0", 4), kReplacement + "A"},   // high surrogate alone
        {"\x3D\xD8", kReplacement},                               // high surrogate at the end
        {std::string("\x00\xDE", 2), kReplacement},               // low surrogate alone
        {std::string("A\0B", 3), "A" + kReplacement},             // odd byte at the end
        {"\xAC\x20", "€"},
    };
    for (const auto& c : cases) EXPECT_EQ(Utf16LeToUtf8(c.utf16le), c.utf8);
}

TEST(TextEncodingTest, CutsOnCharacterBoundaries) {
    const struct {
        std::string bytes;
        std::size_t max;
        std::string cut;
    } cases[] = {
        {"\xD6\xBD\xD1\xF9", 3, "\xD6\xBD"},
        {"\xD6\xBD\xD1\xF9", 4, "\xD6\xBD\xD1\xF9"},
        {"\xD6\xBD\xD1\xF9", 1, ""},
        {"a\xD6\xBD", 2, "a"},
        {"\x81\x30\x81\x30" "a", 3, ""},
        {"\x81\x30\x81\x30" "a", 4, "\x81\x30\x81\x30"},
        {std::string(40, 'x'), 31, std::string(31, 'x')},
        {"\xFF\xFF\xFF", 2, "\xFF\xFF"},   // undecodable bytes count one each
        {"abc", 0, ""},
    };
    for (const auto& c : cases) EXPECT_EQ(CutLocalString(c.bytes, c.max), c.cut) << c.max;
}

// Whatever bytes come in, the result is UTF-8 that survives the trip to the
// local code page and back unchanged.
TEST(TextEncodingTest, RandomLocalBytesDecodeToStableText) {
    std::mt19937 random(20240611);
    for (int round = 0; round < 2000; ++round) {
        std::string bytes(random() % 24, '\0');
        for (char& c : bytes) c = static_cast<char>(random() % 4 == 0 ? random() % 0x80 : 0x80 + random() % 0x80);
        const std::string utf8 = LocalToUtf8(bytes);
        EXPECT_EQ(LocalToUtf8(Utf8ToLocal(utf8)), utf8);
        EXPECT_LE(CutLocalString(bytes, 7).size(), 7u);
    }
}

TEST(TextEncodingTest, ThreadsConvertAtTheSameTime) {
    std::vector<std::thread> threads;
    std::vector<int> failures(8, 0);
    for (int t = 0; t < 8; ++t) {
        threads.emplace_back([t, &failures] {
            for (int i = 0; i < 2000; ++i) {
                const auto& c = kCodePageCases[(t + i) % std::size(kCodePageCases)];
                if (Utf8ToLocal(c.utf8) != c.local || LocalToUtf8(c.local) != c.utf8) ++failures[t];
            }
        });
    }
    for (auto& thread : threads) thread.join();
    for (int t = 0; t < 8; ++t) EXPECT_EQ(failures[t], 0) << t;
}

}  // namespace
