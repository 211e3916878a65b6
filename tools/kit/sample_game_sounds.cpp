// The sample game's sounds: small synthesised recipes (bells, chords,
// murmured phrases) encoded into the sound archives the game reads.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <sstream>
#include <string>
#include <vector>

#include "kit/sample_game.h"
#include "kit/sound.h"

namespace tsumugi::kit {
namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// Rounds down to whole frames: 50 ms is 2,205. Negative times count as 0.
size_t FramesOf(double ms) { return static_cast<size_t>(std::max(0.0, ms) * kRate / 1000.0); }

// A struck note: quick attack, exponential ring-down, a soft second partial.
void AddBell(std::vector<double>& out, size_t at, size_t frames, double amp, double hz) {
  // Grows the buffer but never shortens it, and the samples below are added to what is there, so
  // notes may overlap.
  if (out.size() < at + frames) out.resize(at + frames, 0.0);
  const double attack = 0.004 * kRate;
  for (size_t n = 0; n < frames; ++n) {
    const double t = static_cast<double>(n) / kRate;
    const double rise = std::min(1.0, static_cast<double>(n) / attack);
    // Scaled to the note's length, so short and long notes alike fall to about e^-5 by their end.
    // The tail then takes the remainder to zero, which avoids a click.
    const double decay = std::exp(-5.0 * static_cast<double>(n) / static_cast<double>(frames));
    const double tail = 1.0 - static_cast<double>(n) / static_cast<double>(frames);  // ends at 0
    const double wave = std::sin(kTwoPi * hz * t) + 0.25 * std::sin(kTwoPi * 2.0 * hz * t);
    // The two partials sum to at most 1.25, so dividing by it keeps the note within amp.
    out[at + n] += amp * rise * decay * tail * wave / 1.25;
  }
}

// A held chord: slow swell in and out, so that chord follows chord softly.
void AddPad(std::vector<double>& out, size_t at, size_t frames, double amp,
            const std::vector<double>& notes) {
  if (out.size() < at + frames) out.resize(at + frames, 0.0);
  // The swell lasts 120 ms (5,292 frames) or a quarter of the chord if that is shorter: a 400 ms
  // chord has 17,640 frames and swells over 4,410.
  const double edge = std::min(0.25 * static_cast<double>(frames), 0.12 * kRate);
  for (size_t n = 0; n < frames; ++n) {
    const double t = static_cast<double>(n) / kRate;
    const double fromStart = static_cast<double>(n) / edge;
    const double toEnd = static_cast<double>(frames - n) / edge;
    const double envelope = std::min({1.0, fromStart, toEnd});
    double wave = 0.0;
    for (const double hz : notes) wave += std::sin(kTwoPi * hz * t) + 0.2 * std::sin(kTwoPi * 3.0 * hz * t);
    // A note contributes at most 1.2, so dividing by 1.2 times the number of notes would bound the
    // chord by amp. The 1.5 raises that bound to 1.5 * amp, as the peaks of different notes seldom
    // meet; ToSample clamps what goes over 1.
    out[at + n] += amp * envelope * wave / (1.2 * static_cast<double>(notes.size()) / 1.5);
  }
}

// A murmur: a voiced tone with vibrato and a gliding pitch, shaped into
// syllables about five a second.
void AddVoice(std::vector<double>& out, size_t frames, double amp, double hz) {
  // Sizes the buffer to this one sound and overwrites it, whereas bells and pads are mixed in.
  out.resize(frames, 0.0);
  double phase = 0.0;
  for (size_t n = 0; n < frames; ++n) {
    const double t = static_cast<double>(n) / kRate;
    const double progress = static_cast<double>(n) / static_cast<double>(frames);
    const double pitch = hz * (1.0 + 0.08 * std::sin(kTwoPi * 0.7 * t) - 0.06 * progress) *
                         (1.0 + 0.01 * std::sin(kTwoPi * 5.5 * t));
    // The phase is summed frame by frame because the pitch keeps changing. Computing it from t and
    // the current pitch would make the wave jump.
    phase += kTwoPi * pitch / kRate;
    const double syllable = 0.5 - 0.5 * std::cos(kTwoPi * 4.8 * t);
    // Fades in over the first twentieth and out over the last tenth of the sound.
    const double ends = std::min({1.0, progress * 20.0, (1.0 - progress) * 10.0});
    const double wave = std::sin(phase) + 0.5 * std::sin(2.0 * phase) + 0.25 * std::sin(3.0 * phase);
    out[n] = amp * syllable * ends * wave / 1.75;
  }
}

bool ParseChord(const std::string& word, std::vector<double>& notes) {
  std::istringstream parts(word);
  notes.clear();
  for (std::string note; std::getline(parts, note, '+');) {
    char* end = nullptr;
    const double hz = std::strtod(note.c_str(), &end);
    // The whole part must be a positive number, so 220+330 gives two notes while 220++330 fails on
    // its empty middle part.
    if (end == note.c_str() || *end != '\0' || hz <= 0.0) return false;
    notes.push_back(hz);
  }
  return !notes.empty();
}

// One recipe into samples in -1..1.
bool Synthesise(std::istringstream& words, std::vector<double>& out) {
  std::string kind;
  if (!(words >> kind)) return false;
  if (kind == "silence") {
    double ms = 0;
    if (!(words >> ms) || ms <= 0) return false;
    out.assign(FramesOf(ms), 0.0);
    return true;
  }
  if (kind == "bell") {
    double ms = 0, amp = 0, hz = 0;
    if (!(words >> ms >> amp >> hz) || ms <= 0) return false;
    AddBell(out, 0, FramesOf(ms), amp, hz);
    return true;
  }
  if (kind == "notes") {
    double ms = 0, amp = 0;
    if (!(words >> ms >> amp) || ms <= 0) return false;
    size_t at = 0;
    const size_t step = FramesOf(ms);
    // A note rings for three steps while the next starts after one, so up to three sound together.
    // Four notes of 200 ms start 8,820 frames apart and end at 3 * 8820 + 26460 = 52,920 frames,
    // or 1.2 seconds.
    for (double hz; words >> hz; at += step) AddBell(out, at, step * 3, amp, hz);
    // Still 0 when no frequency could be read.
    return at > 0;
  }
  if (kind == "chords") {
    double ms = 0, amp = 0;
    if (!(words >> ms >> amp) || ms <= 0) return false;
    size_t at = 0;
    const size_t step = FramesOf(ms);
    std::vector<double> notes;
    for (std::string chord; words >> chord; at += step) {
      if (!ParseChord(chord, notes)) return false;
      // Chords are one step long and meet end to end, so their swells follow each other without
      // overlap.
      AddPad(out, at, step, amp, notes);
    }
    return at > 0;
  }
  if (kind == "voice") {
    double ms = 0, amp = 0, hz = 0;
    if (!(words >> ms >> amp >> hz) || ms <= 0) return false;
    AddVoice(out, FramesOf(ms), amp, hz);
    return true;
  }
  return false;
}

int16_t ToSample(double v) {
  // Clamping comes first because a value beyond 16 bits would not survive the cast. Full scale is
  // 32767 on both sides, so -1 gives -32767.
  return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0));
}

// The music is stereo: the right side a few milliseconds behind the left,
// which widens the chords a little.
Pcm ToPcm(const std::vector<double>& mono, int channels) {
  Pcm pcm;
  pcm.reserve(mono.size() * static_cast<size_t>(channels));
  // 12 ms is 529 frames. The right side starts with that much silence, and the last 529 frames of
  // the sound are not heard there, as the length stays that of the left.
  const size_t delay = channels == 2 ? FramesOf(12) : 0;
  for (size_t n = 0; n < mono.size(); ++n) {
    pcm.push_back(ToSample(mono[n]));
    if (channels == 2) pcm.push_back(ToSample(n >= delay ? mono[n - delay] : 0.0));
  }
  return pcm;
}

// Sounds gathered for one archive, keyed by entry number; the map's order makes the highest entry
// the last one.
struct ArchiveRecipe {
  int channels = 1;
  std::map<int, std::vector<double>> sounds;
};

}  // namespace

bool ReadSampleSounds(const std::string& recipeFile, std::vector<GameSpec::File>& files) {
  std::ifstream in(recipeFile, std::ios::binary);
  if (!in) return true;  // a sample without sounds
  // Lines are gathered first and encoded afterwards, so lines for one archive may be scattered
  // through the file and its entries may come in any order. A bad line returns before anything is
  // added to files.
  std::map<std::string, ArchiveRecipe> archives;
  for (std::string line; std::getline(in, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream words(line);
    std::string archive;
    words >> archive;
    std::string path;
    int channels = 1;
    if (archive == "music") {
      path = "data05.pkd";
      channels = 2;
    } else if (archive == "effect") {
      path = "data04.pkd";
    } else if (archive == "voice") {
      int character = -1;
      if (!(words >> character) || character < 0 || character > 28) {
        std::fprintf(stderr, "sounds.txt: bad voice character: %s\n", line.c_str());
        return false;
      }
      char name[32];
      // Pads the number to two digits: character 3 goes to snd/data03.pkd.
      std::snprintf(name, sizeof name, "snd/data%.2d.pkd", character);
      path = name;
    } else {
      std::fprintf(stderr, "sounds.txt: bad archive: %s\n", line.c_str());
      return false;
    }
    int entry = -1;
    std::vector<double> samples;
    if (!(words >> entry) || entry < 0 || entry > 255 || !Synthesise(words, samples)) {
      std::fprintf(stderr, "sounds.txt: bad recipe: %s\n", line.c_str());
      return false;
    }
    ArchiveRecipe& recipe = archives[path];
    recipe.channels = channels;
    // A later line for the same entry replaces the earlier sound.
    recipe.sounds[entry] = std::move(samples);
  }
  for (const auto& [path, recipe] : archives) {
    // An archive is in the map only once a sound has been stored in it, so there is a last entry
    // to read.
    const int last = recipe.sounds.rbegin()->first;
    std::vector<OggSound> sounds;
    for (int entry = 0; entry <= last; ++entry) {
      const auto found = recipe.sounds.find(entry);
      // Entries without a recipe get 50 ms of silence, which keeps later sounds at their own
      // numbers: recipes for 0 and 2 give three entries.
      const std::vector<double> gap(FramesOf(50), 0.0);
      const Pcm pcm = ToPcm(found != recipe.sounds.end() ? found->second : gap, recipe.channels);
      sounds.push_back(MakeOggSound(pcm, recipe.channels, kRate, 0.3f));
      // An empty stream means encoding failed. Archives finished before this one are already in
      // files.
      if (sounds.back().stream.empty()) return false;
    }
    files.push_back({path, BuildOggSoundArchive(sounds)});
  }
  return true;
}

}  // namespace tsumugi::kit
