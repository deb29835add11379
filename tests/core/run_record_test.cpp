/*
 * Checks that a run record survives being written by `recordText` and read by `readRunRecord`, and
 * that the reader refuses malformed text. The first test inspects the written line byte by byte
 * before reading it back; the second feeds the reader hand-written lines and compares only the
 * fault.
 */
#include "run_record.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

RecordedEvent answer(std::string bytes) { return {.event = RunEvent::Answer, .bytes = std::move(bytes)}; }
RecordedEvent mark(RunEvent event, std::string bytes = {}) { return {.event = event, .bytes = std::move(bytes)}; }

TEST(RunRecord, IsOneLineOfPrintableAsciiThatReadsBackAsWritten) {
    const std::string fourByteName = "\xF0\xA0\x80\x80侠";  // U+20000, four bytes in GB18030 too
    // The answers try the characters that the text itself uses as signs: "%41" must not come back
    // as "A", nor "@home", "!" and "~x" be taken for marks. The save's bytes are given a length of
    // 11 because they hold a zero byte, where the string would otherwise end after 9.
    const RunRecord record{
        .rules = RULES_VERSION,
        .seed = 4294967295U,
        .events = {answer("1"), answer("Knight"), answer("小华"), answer(fourByteName), answer("%41"),
                   answer("@home"), answer("!"), answer("~x"), answer("a@b!c~"), answer("\x7F\x01"),
                   mark(RunEvent::SaveLoaded, std::string("Knight 80\x00\xFF", 11)), mark(RunEvent::NoSaveToLoad),
                   mark(RunEvent::SaveRefused), mark(RunEvent::InputEnded)},
    };
    const std::string text = recordText(record);
    ASSERT_TRUE(text.ends_with('\n'));
    for (const char byte : text.substr(0, text.size() - 1)) {
        // A byte of 0x80 or more fails here either way: it is negative where char is signed, and
        // above the upper bound where it is not.
        EXPECT_TRUE(byte >= ' ' && byte < '\x7f') << "byte " << static_cast<int>(byte) << " in " << text;
    }
    EXPECT_TRUE(text.starts_with("talven-run 1 seed=4294967295 1 Knight %E5%B0%8F%E5%8D%8E ")) << text;

    const ReadRecord read = readRunRecord(text);
    ASSERT_EQ(read.fault, RecordFault::None) << text;
    EXPECT_EQ(read.record.seed, record.seed);
    EXPECT_EQ(read.record.events, record.events);
    // A run stopped before its end has no line end.
    EXPECT_EQ(readRunRecord(text.substr(0, text.size() - 1)).record.events, record.events);
}

TEST(RunRecord, RefusesWhatIsNoRecordAndSaysWhenTheRulesDiffer) {
    // These rows take 1 as the current rules, so another whole number gives OtherRules, while a
    // word that is no number gives NotARecord. The seed 4294967296 is one more than 32 bits can
    // hold and must be refused, not wrapped to 0.
    const std::pair<const char*, RecordFault> cases[] = {
        {"", RecordFault::NotARecord},
        {"talven-run 1", RecordFault::NotARecord},
        {"talven-run 2 seed=7 1", RecordFault::OtherRules},
        {"talven-run 0 seed=7", RecordFault::OtherRules},
        {"talven-run x seed=7", RecordFault::NotARecord},
        {"talven-run 1 seed=4294967296 1", RecordFault::NotARecord},
        {"talven-run 1 seed=-1 1", RecordFault::NotARecord},
        {"talven-run 1 sead=7 1", RecordFault::NotARecord},
        {"talven-run 1 seed=7  1", RecordFault::NotARecord},     // an empty word
        {"talven-run 1 seed=7 1 ", RecordFault::NotARecord},
        {"talven-run 1 seed=7 %4", RecordFault::NotARecord},     // a cut escape
        {"talven-run 1 seed=7 %G1", RecordFault::NotARecord},
        {"talven-run 1 seed=7 a%20b", RecordFault::NotARecord},  // no answer holds a space
        {"talven-run 1 seed=7 @A", RecordFault::NotARecord},     // base64url cut short
        {"talven-run 1 seed=7 @a+b=", RecordFault::NotARecord},  // not base64url
        {"talven-run 1 seed=7 !!", RecordFault::NotARecord},
        {"talven-run 1 seed=7 ~1", RecordFault::NotARecord},
        {"talven-run 1 seed=7\n1", RecordFault::NotARecord},
        {"talven-run 1 seed=7 1 Knight ~", RecordFault::None},
        {"talven-run 1 seed=7\r\n", RecordFault::None},
    };
    for (const auto& [text, fault] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(readRunRecord(text).fault, fault);
    }
}

}  // namespace
