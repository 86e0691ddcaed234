/*
 * Turns a song entry into notes and drum strikes timed in seconds, without making any audio.
 * SongScore allocates the parts and hands them to a SongReader, whose constructor does all the
 * work: metre, then voices, then sections and form. A bar is parsed once, with positions relative
 * to its own start, and held as a WrittenBar; it is then copied into the voices at a start time
 * for each place the form gives it. Later steps read what earlier ones stored, so their order is
 * fixed.
 */
#include "platform/sound/music_synth.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <map>
#include <numeric>
#include <string>

#include "platform/content/json_file.h"
#include "platform/objects/field_codec.h"
#include "platform/sound/song_parts.h"

namespace palisade::synth {

namespace {

constexpr double kMaxSongSeconds = 120.0;

// Note lengths add up exactly, so a bar one sixteenth short is caught rather than drifting.
struct Fraction {
    long long num = 0, den = 1;

    // Cross-multiplies and divides by the common factor, which keeps the terms small over a bar of
    // many notes: 1/8 + 1/4 gives 12/32, reduced to 3/8.
    Fraction operator+(Fraction o) const {
        Fraction sum{num * o.den + o.num * den, den * o.den};
        const long long g = std::gcd(sum.num, sum.den);
        return {sum.num / g, sum.den / g};
    }
    bool operator==(Fraction o) const { return num * o.den == o.num * den; }
    double value() const { return static_cast<double>(num) / static_cast<double>(den); }
    std::string text() const { return std::to_string(num) + "/" + std::to_string(den); }
};

// A bar as written, positions in whole notes (melody) or fractions of the bar (drums).
struct WrittenNote {
    double at, length;
    int midi;
    bool onBeat;
};
struct WrittenStrike {
    double at, step;
    char hit;
};
struct WrittenBar {
    std::map<std::string, std::vector<WrittenNote>> notes;
    std::map<std::string, std::vector<WrittenStrike>> strikes;
};

// Reads a length such as "8" or "4."; the dot is stripped first and turns 1/d into 3/(2d), so "4."
// gives 3/8. On false, length is left as it was.
bool parseLength(std::string_view text, Fraction& length) {
    const bool dotted = !text.empty() && text.back() == '.';
    if (dotted) text.remove_suffix(1);
    if (text.empty() || text.size() > 2 ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return false;
    const int d = std::stoi(std::string(text));
    static const int allowed[] = {1, 2, 3, 4, 6, 8, 12, 16, 24, 32};
    if (std::find(std::begin(allowed), std::end(allowed), d) == std::end(allowed)) return false;
    length = dotted ? Fraction{3, 2LL * d} : Fraction{1, d};
    return true;
}

// "F#5" → 78; "r" → -1. False for anything else.
bool parsePitch(std::string_view name, int& midi) {
    if (name == "r") {
        midi = -1;
        return true;
    }
    static const int semitones[] = {9, 11, 0, 2, 4, 5, 7}; // A B C D E F G
    if (name.size() < 2 || name.size() > 3 || name[0] < 'A' || name[0] > 'G') return false;
    int semitone = semitones[name[0] - 'A'];
    std::size_t i = 1;
    // An accidental may leave the range 0 to 11: Cb4 gives -1 here and 59 below, the B under C4.
    if (name[i] == '#' || name[i] == 'b') semitone += name[i++] == '#' ? 1 : -1;
    // Exactly one digit must follow. The size is tested first, so "F#" is refused before name[2]
    // is read.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '9') return false;
    // Octave -1 starts at 0, hence the + 1: for F#5, 12 * 6 + 6 = 78.
    midi = 12 * (name[i] - '0' + 1) + semitone;
    return true;
}

// Splits at spaces, dropping the empty words that doubled, leading or trailing ones would give.
// The results are views into text, which must outlive them.
std::vector<std::string_view> words(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && text[i] == ' ') ++i;
        const std::size_t j = text.find(' ', i);
        const std::size_t end = j == std::string_view::npos ? text.size() : j;
        if (end > i) out.push_back(text.substr(i, end - i));
        i = end;
    }
    return out;
}

// Reads a song entry into its parts, checking every setting, note and pattern on the way.
class SongReader {
public:
    SongReader(const Settings& entry, SongParts& out);

private:
    void readMetre(const Settings& entry);
    void readVoices(const Settings& entry);
    void readMelodyVoice(const std::string& name, const Settings& v);
    void readDrumVoice(const std::string& name, const Settings& v);
    WrittenBar readBar(const Settings& bar) const;
    std::vector<WrittenNote> readMelodyBar(const Settings& bar, const std::string& voice) const;
    std::vector<WrittenStrike> readDrumBar(const Settings& bar, const std::string& voice) const;
    void readForm(const Settings& entry);
    void place(const WrittenBar& bar, double start);

    double m_tempo = 120;
    int m_beatsPerBar = 4, m_beatNote = 4, m_transpose = 0;
    double m_wholeSeconds = 2.0;
    SongParts& m_out;
};

SongReader::SongReader(const Settings& entry, SongParts& out) : m_out(out) {
    entry.allowOnly(
        {"kind", "tempo", "beatsPerBar", "beatNote", "transpose", "voices", "sections", "form", "echo", "seed"});
    // The metre comes first because voices take the transposition from it and bars the beat
    // counts; voices come before the form because a bar's keys are looked up among them.
    readMetre(entry);
    readVoices(entry);
    readForm(entry);
}

void SongReader::readMetre(const Settings& entry) {
    m_tempo = entry.number("tempo", 20, 400);
    m_beatsPerBar = entry.integer("beatsPerBar", 4, 1, 16);
    m_beatNote = entry.integer("beatNote", 4, 1, 16);
    // A power of two has a single bit set, so clearing the lowest one leaves 0: 8 & 7 is 0, while
    // 6 & 5 is 4 and is refused.
    if ((m_beatNote & (m_beatNote - 1)) != 0)
        entry.fail("beatNote", "expected 1, 2, 4, 8 or 16, found " + std::to_string(m_beatNote));
    m_transpose = entry.integer("transpose", 0, -24, 24);
    m_out.seed = static_cast<std::uint32_t>(entry.integer("seed", 1, 0, INT_MAX));
    // The tempo counts beats of beatNote, not quarter notes: 6 beats of 1/8 at 120 make a bar of 3
    // s and a whole note of 4 s.
    const double beatSeconds = 60.0 / m_tempo;
    m_out.barSeconds = m_beatsPerBar * beatSeconds;
    m_wholeSeconds = m_beatNote * beatSeconds;
}

void SongReader::readVoices(const Settings& entry) {
    const Settings voices = entry.child("voices", "named voices");
    if (voices.json().empty()) entry.fail("voices", "expected at least one voice");
    for (auto it = voices.json().begin(); it != voices.json().end(); ++it) {
        const Settings v(it.value(), voices.file(), voices.pointerTo(it.key()), "a voice");
        if (!v.has("type")) v.failHere("expected a setting \"type\" (melody or drum)");
        if (v.choice("type", {"melody", "drum"}, "") == "melody") readMelodyVoice(it.key(), v);
        else readDrumVoice(it.key(), v);
    }
}

void SongReader::readMelodyVoice(const std::string& name, const Settings& v) {
    v.allowOnly({"type", "tone", "gain", "attack", "decay", "release", "articulation", "vibrato", "lowpass", "breath",
                 "chiff", "accent", "octave"});
    MelodyVoice voice;
    for (const Settings& t : v.list("tone", "waves (wave, duty, gain, octave)")) {
        t.allowOnly({"wave", "duty", "gain", "octave"});
        if (!t.has("wave")) t.failHere("expected a setting \"wave\"");
        // The octave becomes a frequency factor: -1 gives 0.5, 2 gives 4.
        voice.tone.push_back({parseWave(t, "wave", true, Wave::Triangle), t.number("duty", 0.5, 0.01, 0.99),
                              t.number("gain", 1.0, 0.0, 4.0), std::exp2(t.integer("octave", 0, -2, 3))});
    }
    voice.gain = v.number("gain", 0.5, 0.0, 4.0);
    voice.attack = v.number("attack", 0.01, 0.0, 1.0);
    voice.decay = v.number("decay", 0.0, 0.0, 10.0);
    voice.release = v.number("release", 0.06, 0.0, 2.0);
    voice.articulation = v.number("articulation", 0.9, 0.1, 1.0);
    if (v.has("vibrato")) {
        const Settings vib = v.child("vibrato", "a vibrato (rate, depth, delay)");
        vib.allowOnly({"rate", "depth", "delay"});
        voice.vibratoRate = vib.number("rate", 0.1, 20.0);
        voice.vibratoDepth = vib.number("depth", 0.0, 2.0);
        voice.vibratoDelay = vib.number("delay", 0.1, 0.0, 2.0);
    }
    voice.lowpass = v.number("lowpass", 0.0, 0.0, 20000.0);
    voice.breath = v.number("breath", 0.0, 0.0, 1.0);
    voice.chiff = v.number("chiff", 0.0, 0.0, 2.0);
    voice.accent = v.number("accent", 0.0, 0.0, 1.0);
    // Folded into one number of semitones, so an octave of 1 with a transpose of -2 adds 10 to
    // each note.
    voice.shift = 12 * v.integer("octave", 0, -3, 3) + m_transpose;
    m_out.melodies[name] = std::move(voice);
}

void SongReader::readDrumVoice(const std::string& name, const Settings& v) {
    v.allowOnly({"type", "sound", "gain", "hits"});
    DrumVoice drum;
    const Settings sound = v.child("sound", "a drum sound (layers, seed)");
    sound.allowOnly({"layers", "seed"});
    drum.sound.emplace(sound);
    drum.gain = v.number("gain", 0.5, 0.0, 4.0);
    const Settings hits = v.child("hits", "named hits");
    if (hits.json().empty()) v.fail("hits", "expected at least one hit");
    for (auto it = hits.json().begin(); it != hits.json().end(); ++it) {
        const std::string& key = it.key();
        // A hit is one byte, since patterns are read a char at a time; "." and space already mean
        // a rest and a gap there.
        if (key.size() != 1 || key == "." || key == " ")
            hits.fail(key, "expected a hit named by one character other than \".\" and space, found \"" + key + "\"");
        const Settings h(it.value(), hits.file(), hits.pointerTo(key), "a hit (gain, strokes)");
        h.allowOnly({"gain", "strokes"});
        drum.hits[key[0]] = Hit{h.number("gain", 1.0, 0.0, 4.0), h.integer("strokes", 1, 1, 16)};
    }
    m_out.drums[name] = std::move(drum);
}

// Walks the bar with an exact running position, which rests advance too without leaving a note.
// The beat test multiplies that position by m_beatNote: in quarters, 3/8 gives 12 % 8 = 4 and is
// off the beat, 1/2 gives 4 % 2 = 0 and is on it.
std::vector<WrittenNote> SongReader::readMelodyBar(const Settings& bar, const std::string& voice) const {
    const nlohmann::json& v = bar.json().at(voice);
    if (!v.is_string())
        bar.fail(voice, "expected a string of notes such as \"D5:8 F#5:8 A5:4\", found " + describeJson(v));
    const std::string text = v.get<std::string>();
    const int shift = m_out.melodies.at(voice).shift;
    std::vector<WrittenNote> notes;
    Fraction at;
    for (std::string_view word : words(text)) {
        const std::size_t colon = word.find(':');
        int midi = 0;
        Fraction length;
        if (colon == std::string_view::npos || !parsePitch(word.substr(0, colon), midi) ||
            !parseLength(word.substr(colon + 1), length))
            bar.fail(voice, "expected notes such as \"F#5:8\" or \"Bb4:4.\" and rests such as \"r:16\", found \"" +
                                std::string(word) + "\"");
        // The range is tested after the shift, so a note may be written outside it: 24 is C1 and
        // 120 is C9. Rests, at -1, are let by.
        if (midi >= 0 && (midi + shift < 24 || midi + shift > 120))
            bar.fail(voice, "expected notes from C1 to C9 once transposed, found \"" + std::string(word) + "\"");
        // On the beat when the position is a whole number of beats.
        const bool onBeat = (at.num * m_beatNote) % at.den == 0;
        if (midi >= 0) notes.push_back({at.value(), length.value(), midi + shift, onBeat});
        at = at + length;
    }
    // Left unreduced so that the message shows the metre as set, 6/8 and not 3/4; the comparison
    // allows for that. An empty string stops at 0/1 and fails here.
    const Fraction full{m_beatsPerBar, m_beatNote};
    if (!(at == full))
        bar.fail(voice, "expected notes filling the bar (" + full.text() + " of a whole note), found " + at.text() +
                            " in \"" + text + "\"");
    return notes;
}

// Takes two passes, since a step's length depends on how many there are: "B.s.S.rr" has 8, so the
// s at index 2 falls at 0.25 with a length of 0.125.
std::vector<WrittenStrike> SongReader::readDrumBar(const Settings& bar, const std::string& voice) const {
    const nlohmann::json& v = bar.json().at(voice);
    const DrumVoice& drum = m_out.drums.at(voice);
    std::string hitNames;
    for (const auto& [c, h] : drum.hits) hitNames += std::string(1, c) + ", ";
    const std::string expected = "expected a pattern of hits (" + hitNames + "or . to rest)";
    if (!v.is_string()) bar.fail(voice, expected + ", found " + describeJson(v));
    const std::string text = v.get<std::string>();
    std::vector<std::pair<int, char>> steps;
    int count = 0;
    for (char c : text) {
        if (c == ' ') continue;
        if (c != '.' && !drum.hits.count(c))
            bar.fail(voice, expected + ", found '" + std::string(1, c) + "' in \"" + text + "\"");
        // Rests count as steps but leave nothing, so a pattern of dots alone is a valid silent
        // bar.
        if (c != '.') steps.emplace_back(count, c);
        ++count;
    }
    if (count == 0) bar.fail(voice, expected + ", found an empty pattern");
    std::vector<WrittenStrike> strikes;
    for (const auto& [step, c] : steps) strikes.push_back({static_cast<double>(step) / count, 1.0 / count, c});
    return strikes;
}

// Sorts the bar's keys by the kind of voice they name; a voice the bar leaves out is silent for
// its length. The look-up here is what lets the two bar readers use at() on the voice.
WrittenBar SongReader::readBar(const Settings& bar) const {
    WrittenBar written;
    for (auto it = bar.json().begin(); it != bar.json().end(); ++it) {
        if (m_out.melodies.count(it.key())) written.notes[it.key()] = readMelodyBar(bar, it.key());
        else if (m_out.drums.count(it.key())) written.strikes[it.key()] = readDrumBar(bar, it.key());
        else bar.fail(it.key(), "expected a voice named under voices, found \"" + it.key() + "\"");
    }
    return written;
}

// Parses every section once, even one the form never names, so that its mistakes are reported too,
// then lays the sections out in form order, repeats included.
void SongReader::readForm(const Settings& entry) {
    const Settings sections = entry.child("sections", "named sections of bars");
    std::map<std::string, std::vector<WrittenBar>> written;
    for (auto it = sections.json().begin(); it != sections.json().end(); ++it) {
        std::vector<WrittenBar>& bars = written[it.key()];
        for (const Settings& bar : sections.list(it.key(), "bars (one string per voice)")) bars.push_back(readBar(bar));
    }
    const nlohmann::json& form = entry.json().contains("form") ? entry.json().at("form") : nlohmann::json();
    if (!form.is_array() || form.empty())
        entry.fail("form", "expected a non-empty list of section names, found " + describeJson(form));
    for (std::size_t i = 0; i < form.size(); ++i) {
        const std::string at = pointerJoin(entry.pointerTo("form"), i);
        if (!form[i].is_string() || !written.count(form[i].get<std::string>()))
            throw ContentError(entry.file(), at, "expected the name of a section, found " + describeJson(form[i]));
        // Checked as the form grows: a long form of long sections would otherwise place millions
        // of notes before the length was looked at.
        const std::vector<WrittenBar>& bars = written.at(form[i].get<std::string>());
        // With bars of 2 s, 60 fit: a section of 8 after 56 would reach 128 s and fails before it
        // is placed. The sum is a double, so it cannot overflow an int.
        if ((m_out.bars + static_cast<double>(bars.size())) * m_out.barSeconds > kMaxSongSeconds)
            entry.fail("form", "expected a song of at most " + std::to_string(static_cast<int>(kMaxSongSeconds)) +
                                   " s, found a longer one");
        // The count before the increment is the bar's index; multiplying it, rather than adding up
        // lengths, keeps rounding from building up over the song.
        for (const WrittenBar& bar : bars) place(bar, m_out.bars++ * m_out.barSeconds);
    }
}

void SongReader::place(const WrittenBar& bar, double start) {
    for (const auto& [voice, notes] : bar.notes)
        for (const WrittenNote& n : notes)
            m_out.melodies[voice].notes.push_back(
                {start + n.at * m_wholeSeconds, n.length * m_wholeSeconds, n.midi, n.onBeat});
    for (const auto& [voice, strikes] : bar.strikes)
        for (const WrittenStrike& s : strikes)
            m_out.drums[voice].strikes.push_back({start + s.at * m_out.barSeconds, s.step * m_out.barSeconds, s.hit});
}

} // namespace

// The reader fills the parts through a reference, so they must exist before it does. If it throws,
// the unique_ptr frees them.
SongScore::SongScore(const Settings& entry) : m_parts(std::make_unique<SongParts>()) {
    const SongReader reader(entry, *m_parts);
}
// Defaulted here, where SongParts is complete; the header only declares it.
SongScore::~SongScore() = default;
SongScore::SongScore(SongScore&&) noexcept = default;
SongScore& SongScore::operator=(SongScore&&) noexcept = default;

} // namespace palisade::synth
