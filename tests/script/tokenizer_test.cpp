// The interpreter's argument rules: the worked table of the script language,
// the limits, and commands the buffer cuts short.
#include "script/tokenizer.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <string>
#include <vector>

namespace tsumugi {
namespace {

struct Parsed {
  TokenizedCommand command;
  ScriptCommandArgs args;
};

Parsed Tokenize(const std::string& text, size_t pos = 0) {
  Parsed parsed;
  // Whatever was left in the record must not survive the parse.
  std::memset(&parsed.args, 0x5a, sizeof parsed.args);
  parsed.command = TokenizeScriptCommand(
      {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, pos, parsed.args);
  return parsed;
}

std::string Name(const Parsed& p) { return std::string(p.args.name, p.command.nameLength); }

struct GoldenRow {
  const char* arguments;  // Q stands for a quoted string
  std::array<int32_t, kCommandIntSlots> ints;
  int strings;  // how many string slots hold "Q"
};

TEST(TokenizerTest, GoldenTable) {
  const GoldenRow rows[] = {
      {"(255,255,255,0,0,Q);", {255, 255, 255, 0, 0}, 1},
      {"(7,Q,8);", {7, 8}, 1},
      {"(7,Q 8);", {7, 8}, 1},
      {"(7,Q8);", {7}, 1},
      {"(10-5,3);", {10, -5, 3}, 1 - 1},
      {"(10,-5,3);", {10, 0, -5, 3}, 0},
      {"(-5,2);", {0, -5, 2}, 0},
      {"(10-5);", {10, 5}, 0},
      {"();", {}, 0},
      // A ';' inside a string does not end the command.
      {"(Q,3);", {3}, 1},
      {"(Q,Q,1);", {1}, 2},
      // Several signs: each moves on, the last one is applied at the ','.
      {"(--5,1);", {0, 0, -5, 1}, 0},
      // ')' and any other byte are ignored.
      {"( 1 , 2 ) x;", {1, 2}, 0},
  };
  for (const GoldenRow& row : rows) {
    std::string arguments = row.arguments;
    for (size_t q = 0; (q = arguments.find('Q', q)) != std::string::npos; q += 3)
      arguments.replace(q, 1, "\"Q\"");
    const std::string text = "%Cmd" + arguments;
    const Parsed p = Tokenize(text);
    SCOPED_TRACE(row.arguments);
    ASSERT_TRUE(p.command.complete);
    EXPECT_EQ(p.command.end, text.size() - 1);
    EXPECT_EQ(Name(p), "Cmd");
    EXPECT_STREQ(p.args.name, "Cmd");
    for (size_t k = 0; k < kCommandIntSlots; ++k) EXPECT_EQ(p.args.i[k], row.ints[k]) << "i" << k;
    for (int k = 0; k < static_cast<int>(kCommandStringSlots); ++k)
      EXPECT_STREQ(p.args.s[k], k < row.strings ? "Q" : "") << "s" << k;
  }
}

TEST(TokenizerTest, AStringWithASemicolonAndTheBytePassedOver) {
  const Parsed p = Tokenize("%Cmd(\"a;b\"9,\"c\"");
  // The 9 after the first string is passed over; the second string's
  // closing quote is the last byte, so the command never ends.
  EXPECT_FALSE(p.command.complete);
  EXPECT_STREQ(p.args.s[0], "a;b");
  EXPECT_EQ(p.args.i[0], 0);
  const Parsed q = Tokenize("%Cmd(\"x\";1);");
  // The ';' right after the closing quote is the byte passed over.
  ASSERT_TRUE(q.command.complete);
  EXPECT_EQ(q.args.i[0], 1);
  EXPECT_STREQ(q.args.s[0], "x");
}

TEST(TokenizerTest, NameIsEveryByteUpToTheParenthesis) {
  const Parsed p = Tokenize("text before %Set Flag\r\n (1);");
  ASSERT_TRUE(p.command.complete);
  EXPECT_EQ(Name(p), "Set Flag\r\n ");
  EXPECT_EQ(p.args.i[0], 1);
  // A command without '(' runs on into the next one.
  const Parsed q = Tokenize("%SetFlag;%Next(4);");
  ASSERT_TRUE(q.command.complete);
  EXPECT_EQ(Name(q), "SetFlag;%Next");
  EXPECT_EQ(q.args.i[0], 4);
  EXPECT_EQ(q.command.end, std::string("%SetFlag;%Next(4);").size() - 1);
  // A command without ';' runs on to the next one.
  const std::string noEnd = "%A(1,2)%B(3);";
  const Parsed r = Tokenize(noEnd);
  ASSERT_TRUE(r.command.complete);
  EXPECT_EQ(Name(r), "A");
  EXPECT_EQ(r.args.i[1], 23);
  // A NUL is part of the name, not its end.
  const std::string withNul("%Set\0Flag(1);", 13);
  const Parsed s = Tokenize(withNul);
  EXPECT_EQ(Name(s), std::string("Set\0Flag", 8));
}

TEST(TokenizerTest, StartsAtTheFirstPercentAtOrAfterThePosition) {
  const std::string text = "%A(1);#%B(2);";
  const Parsed first = Tokenize(text, 0);
  EXPECT_EQ(Name(first), "A");
  const Parsed second = Tokenize(text, first.command.end);
  EXPECT_EQ(Name(second), "B");
  EXPECT_EQ(second.args.i[0], 2);
  EXPECT_EQ(second.command.end, text.size() - 1);
}

TEST(TokenizerTest, DigitsWrapInsteadOfOverflowing) {
  const Parsed p = Tokenize("%X(4294967297,2147483648,-2147483648,99999999999999999999);");
  ASSERT_TRUE(p.command.complete);
  EXPECT_EQ(p.args.i[0], 1);
  EXPECT_EQ(p.args.i[1], INT32_MIN);
  EXPECT_EQ(p.args.i[2], 0);
  EXPECT_EQ(p.args.i[3], INT32_MIN);  // the negated INT_MIN stays INT_MIN
  EXPECT_EQ(p.args.i[4], static_cast<int32_t>(1661992959u));  // 10^20-1 mod 2^32
}

TEST(TokenizerTest, LimitRows) {
  // The 11th integer is dropped, the strings after it still count.
  {
    const Parsed p = Tokenize("%X(1,2,3,4,5,6,7,8,9,10,11,-12,\"s\");");
    ASSERT_TRUE(p.command.complete);
    for (int k = 0; k < 10; ++k) EXPECT_EQ(p.args.i[k], k + 1);
    EXPECT_STREQ(p.args.s[0], "s");
  }
  // The 7th string is dropped, integers after it are still read.
  {
    const Parsed p = Tokenize("%X(\"a\",\"b\",\"c\",\"d\",\"e\",\"f\",\"g\",5);");
    ASSERT_TRUE(p.command.complete);
    const char* expected[] = {"a", "b", "c", "d", "e", "f"};
    for (int k = 0; k < 6; ++k) EXPECT_STREQ(p.args.s[k], expected[k]);
    EXPECT_EQ(p.args.i[0], 5);
  }
  // A 250-byte string keeps 199 bytes; the next string is still whole.
  {
    const std::string text = "%X(\"" + std::string(250, 'x') + "\",\"next\",7);";
    const Parsed p = Tokenize(text);
    ASSERT_TRUE(p.command.complete);
    EXPECT_EQ(std::string(p.args.s[0]), std::string(199, 'x'));
    EXPECT_STREQ(p.args.s[1], "next");
    EXPECT_EQ(p.args.i[0], 7);
  }
  // A 70-byte name keeps 63 bytes; its arguments are read as usual.
  {
    const std::string name(70, 'N');
    const Parsed p = Tokenize("%" + name + "(3,\"s\");");
    ASSERT_TRUE(p.command.complete);
    EXPECT_EQ(p.command.nameLength, 63u);
    EXPECT_EQ(std::string(p.args.name), std::string(63, 'N'));
    EXPECT_EQ(p.args.i[0], 3);
    EXPECT_STREQ(p.args.s[0], "s");
  }
  // An open quote at the end of the buffer: the command is cut short.
  {
    const std::string text = "%X(1,\"abc";
    const Parsed p = Tokenize(text);
    EXPECT_FALSE(p.command.complete);
    EXPECT_EQ(p.command.end, text.size());
  }
}

TEST(TokenizerTest, TextThatEndsInsideACommand) {
  const std::vector<std::string> cuts = {
      "", "no command here", "%", "%Name", "%Name(", "%Name(1,2", "%Name(\"a\"", "%Name(\"a\";",
  };
  for (const std::string& text : cuts) {
    const Parsed p = Tokenize(text);
    EXPECT_FALSE(p.command.complete) << text;
    EXPECT_EQ(p.command.end, text.size()) << text;
  }
  // A start beyond the text.
  const Parsed p = Tokenize("%A(1);", 50);
  EXPECT_FALSE(p.command.complete);
  EXPECT_EQ(p.command.end, 6u);
}

}  // namespace
}  // namespace tsumugi
