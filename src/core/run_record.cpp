/*
 * Turns a run into one line of words and reads such a line back. Writing starts with recordStart
 * and adds one word for each event, so a record can grow as the game is played. Reading splits the
 * line at its spaces, checks the opening words in turn, and lets eventOf tell the later ones apart
 * by their first byte. That works because escaping keeps the three marks from the front of an
 * answer. The first word that fails ends the reading.
 */
#include "run_record.h"

#include "tokens.h"

#include <array>

namespace {

constexpr std::string_view MAGIC = "talven-run";
constexpr std::string_view SEED = "seed=";
constexpr std::string_view HEX = "0123456789ABCDEF";
constexpr std::string_view BASE64URL = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

bool isMark(char byte) { return byte == '@' || byte == '!' || byte == '~'; }

// A mark matters only as the first byte, where eventOf looks for it: "@b" is written "%40b", but
// "a@b" stays as it is. A space is always escaped, since it parts the words.
bool keptAsItIs(char byte, bool first) {
    return byte > ' ' && byte < '\x7f' && byte != '%' && !(first && isMark(byte));
}

std::string escaped(std::string_view answer) {
    std::string text;
    for (std::size_t at = 0; at < answer.size(); ++at) {
        const auto byte = static_cast<unsigned char>(answer[at]);
        if (keptAsItIs(answer[at], at == 0)) {
            text += answer[at];
        } else {
            text.append("%").append(1, HEX[byte >> 4]).append(1, HEX[byte & 0xF]);
        }
    }
    return text;
}

// Only capital digits count, as escaped writes them; "%e5" gives -1 here and so is a damaged
// escape.
int hexValue(char digit) {
    const std::size_t at = HEX.find(digit);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

// An answer back from its escapes: nothing when an escape is damaged or the answer could never
// have been typed as one word.
std::optional<std::string> unescaped(std::string_view word) {
    std::string answer;
    for (std::size_t at = 0; at < word.size(); ++at) {
        if (word[at] != '%') {
            answer += word[at];
            continue;
        }
        // Both digits must lie inside the word: "%41" passes with its last index 2 below the size
        // 3, while "%4" is refused.
        if (at + 2 >= word.size()) return std::nullopt;
        const int high = hexValue(word[at + 1]);
        const int low = hexValue(word[at + 2]);
        if (high < 0 || low < 0) return std::nullopt;
        answer += static_cast<char>(high * 16 + low);
        at += 2;
    }
    // Checked after decoding, so that white space written as an escape, such as "%20", is caught
    // too.
    for (const char byte : answer) {
        if (isWhiteSpace(static_cast<unsigned char>(byte))) return std::nullopt;
    }
    if (answer.empty()) return std::nullopt;
    return answer;
}

// Three bytes become four digits, and a shorter last group one digit more than its bytes, with no
// padding. The single byte "M" (4D) is widened to 4D0000, whose top two sixes of bits are 19 and
// 16: "TQ".
std::string base64url(std::string_view bytes) {
    std::string text;
    for (std::size_t at = 0; at < bytes.size(); at += 3) {
        std::uint32_t group = 0;
        const std::size_t taken = std::min<std::size_t>(3, bytes.size() - at);
        for (std::size_t i = 0; i < 3; ++i) {
            group = group << 8 | (i < taken ? static_cast<unsigned char>(bytes[at + i]) : 0U);
        }
        for (std::size_t i = 0; i <= taken; ++i) text += BASE64URL[group >> (18 - 6 * i) & 0x3F];
    }
    return text;
}

std::optional<std::string> fromBase64url(std::string_view text) {
    // One digit left over holds 6 bits, too few for a byte, so no encoding has that length.
    if (text.size() % 4 == 1) return std::nullopt;
    std::string bytes;
    std::uint32_t group = 0;
    int bits = 0;
    for (const char digit : text) {
        const std::size_t value = BASE64URL.find(digit);
        if (value == std::string_view::npos) return std::nullopt;
        group = group << 6 | static_cast<std::uint32_t>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            // Fewer than 8 bits wait between digits. Older bits stay in the group above them and
            // are masked off here, or fall off its top in the shift.
            bytes += static_cast<char>(group >> bits & 0xFF);
        }
    }
    return bytes;
}

// The word must not be empty, as its first byte is read. The lone marks are compared first, so "@"
// means no save rather than a save of no bytes.
std::optional<RecordedEvent> eventOf(std::string_view word) {
    if (word == "~") return RecordedEvent{.event = RunEvent::InputEnded, .bytes = {}};
    if (word == "!") return RecordedEvent{.event = RunEvent::SaveRefused, .bytes = {}};
    if (word == "@") return RecordedEvent{.event = RunEvent::NoSaveToLoad, .bytes = {}};
    if (word.starts_with('@')) {
        std::optional<std::string> save = fromBase64url(word.substr(1));
        if (!save) return std::nullopt;
        return RecordedEvent{.event = RunEvent::SaveLoaded, .bytes = std::move(*save)};
    }
    // A longer word that starts with "!" or "~" is damaged: an answer would have had that byte
    // escaped.
    if (isMark(word.front())) return std::nullopt;
    std::optional<std::string> answer = unescaped(word);
    if (!answer) return std::nullopt;
    return RecordedEvent{.event = RunEvent::Answer, .bytes = std::move(*answer)};
}

// The record's words, parted by single spaces, as it was written.
std::vector<std::string_view> wordsOf(std::string_view text) {
    std::vector<std::string_view> words;
    for (;;) {
        const std::size_t space = text.find(' ');
        // With no space left, the substring runs to the end and is the last word. Two spaces in a
        // row give an empty word, which the reader refuses.
        words.push_back(text.substr(0, space));
        if (space == std::string_view::npos) return words;
        text.remove_prefix(space + 1);
    }
}

}  // namespace

std::optional<std::uint32_t> plainDecimal(std::string_view text) {
    if (text.empty()) return std::nullopt;
    std::uint64_t value = 0;
    for (const char digit : text) {
        if (digit < '0' || digit > '9') return std::nullopt;
        value = value * 10 + static_cast<std::uint64_t>(digit - '0');
        // Checked at each digit, so the value never exceeds ten times the 32-bit limit plus 9 and
        // cannot overflow 64 bits, however long the text.
        if (value > UINT32_MAX) return std::nullopt;
    }
    return static_cast<std::uint32_t>(value);
}

std::string recordStart(std::uint32_t seed) {
    return std::string(MAGIC) + " " + std::to_string(RULES_VERSION) + " " + std::string(SEED) + std::to_string(seed);
}

std::string recordedEvent(const RecordedEvent& event) {
    std::string word = " ";
    switch (event.event) {
    case RunEvent::Answer: word += escaped(event.bytes); break;
    case RunEvent::InputEnded: word += '~'; break;
    case RunEvent::SaveLoaded: word.append("@").append(base64url(event.bytes)); break;
    case RunEvent::NoSaveToLoad: word += '@'; break;
    case RunEvent::SaveRefused: word += '!'; break;
    }
    return word;
}

std::string recordText(const RunRecord& record) {
    std::string text = recordStart(record.seed);
    for (const RecordedEvent& event : record.events) text += recordedEvent(event);
    return text + "\n";
}

ReadRecord readRunRecord(std::string_view text) {
    // The fault is set before anything is read, so every early return reports it; only a line read
    // to its end clears it. After a fault the record may hold the seed and events read so far.
    ReadRecord read{.fault = RecordFault::NotARecord, .record = {}};
    // One LF and then one CR are dropped, so a line ended by CR LF reads too. Any further line end
    // stays in the last word and spoils it.
    if (text.ends_with('\n')) text.remove_suffix(1);
    if (text.ends_with('\r')) text.remove_suffix(1);
    const std::vector<std::string_view> words = wordsOf(text);
    if (words.size() < 3 || words[0] != MAGIC) return read;
    const std::optional<std::uint32_t> rules = plainDecimal(words[1]);
    if (!rules) return read;
    // Comes before the seed and the events, which are left unread under other rules; the caller
    // gets the version found.
    if (*rules != RULES_VERSION) {
        read.fault = RecordFault::OtherRules;
        read.record.rules = *rules;
        return read;
    }
    const std::optional<std::uint32_t> seed =
        words[2].starts_with(SEED) ? plainDecimal(words[2].substr(SEED.size())) : std::nullopt;
    if (!seed) return read;
    read.record.seed = *seed;
    for (std::size_t at = 3; at < words.size(); ++at) {
        if (words[at].empty()) return read;
        std::optional<RecordedEvent> event = eventOf(words[at]);
        if (!event) return read;
        read.record.events.push_back(std::move(*event));
    }
    read.fault = RecordFault::None;
    return read;
}
