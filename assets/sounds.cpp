#include "assets/sounds.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <system_error>

namespace assets {

namespace {

namespace fs = std::filesystem;

constexpr double pi = 3.14159265358979323846;

// The sine of a phase counted in turns. Only + - * / on doubles and a Taylor series on a quarter turn:
// the C library's sin may differ in its last bits from one machine to the next, and the files must not.
double sine(double turns) {
  double t = turns - static_cast<double>(static_cast<long long>(turns));
  if (t < 0) t += 1;
  double q = t < 0.25 ? t : t < 0.75 ? 0.5 - t : t - 1;  // sin(2 pi t) = sin(2 pi q), |q| <= 1/4
  double x = 2 * pi * q;
  double x2 = x * x;
  return x * (1 - x2 / 6 * (1 - x2 / 20 * (1 - x2 / 42 * (1 - x2 / 72 * (1 - x2 / 110 * (1 - x2 / 156))))));
}

// A fixed sequence of numbers in [-1, 1): every build draws the same noise.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  double next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<double>(state_) / 2147483648.0 - 1;
  }
  // In [low, high).
  double between(double low, double high) { return low + (high - low) * (next() + 1) / 2; }

 private:
  std::uint32_t state_;
};

// Falls from 1 to 0 over `length` seconds; the power shapes the fall (higher falls faster at first).
double fall(double t, double length, int power) {
  if (t < 0 || t >= length) return 0;
  double u = 1 - t / length;
  double v = 1;
  for (int i = 0; i < power; ++i) v *= u;
  return v;
}

// Rises from 0 to 1 over `length` seconds, so that a tone starts without a click.
double rise(double t, double length) {
  return t >= length ? 1 : t <= 0 ? 0 : t / length;
}

// A mono track of samples in [-1, 1].
class Track {
 public:
  explicit Track(double seconds) : samples_(static_cast<std::size_t>(seconds * sound_sample_rate + 0.5)) {}

  double seconds() const { return static_cast<double>(samples_.size()) / sound_sample_rate; }

  // Adds f(t) from `start` seconds on, t counted from `start`, for `length` seconds.
  void add(double start, double length, const std::function<double(double)>& f) {
    std::size_t first = static_cast<std::size_t>(start * sound_sample_rate + 0.5);
    std::size_t count = static_cast<std::size_t>(length * sound_sample_rate + 0.5);
    for (std::size_t i = 0; i < count && first + i < samples_.size(); ++i)
      samples_[first + i] += f(static_cast<double>(i) / sound_sample_rate);
  }

  // A tone whose frequency may change over time: the phase is summed sample by sample.
  void add_tone(double start, double length, const std::function<double(double)>& frequency,
                const std::function<double(double)>& envelope, std::initializer_list<double> partials) {
    double phase = 0;
    add(start, length, [&](double t) {
      double v = 0;
      double k = 1;
      for (double a : partials) v += a * sine(phase * k++);
      phase += frequency(t) / sound_sample_rate;
      return v * envelope(t);
    });
  }

  // Noise through a one-pole filter: `smooth` near 1 keeps it bright, lower values darken it.
  void add_noise(double start, double length, Noise& noise, double smooth,
                 const std::function<double(double)>& envelope) {
    double y = 0;
    add(start, length, [&](double t) {
      y += smooth * (noise.next() - y);
      return y * envelope(t);
    });
  }

  // Every file ends in silence, so that stopping it never clicks.
  std::vector<std::uint8_t> wav() {
    double end = seconds();
    for (std::size_t i = 0; i < samples_.size(); ++i) {
      double left = end - static_cast<double>(i) / sound_sample_rate;
      if (left < 0.005) samples_[i] *= left / 0.005;
    }
    return encode_wav(samples_);
  }

 private:
  static void put16(std::vector<std::uint8_t>& out, std::uint32_t v) {
    out.push_back(static_cast<std::uint8_t>(v & 0xFF));
    out.push_back(static_cast<std::uint8_t>((v >> 8) & 0xFF));
  }
  static void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
    put16(out, v & 0xFFFF);
    put16(out, v >> 16);
  }
  static void tag(std::vector<std::uint8_t>& out, const char* four) {
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<std::uint8_t>(four[i]));
  }

  static std::vector<std::uint8_t> encode_wav(const std::vector<double>& samples) {
    const std::uint32_t data_size = static_cast<std::uint32_t>(samples.size() * 2);
    std::vector<std::uint8_t> out;
    out.reserve(44 + data_size);
    tag(out, "RIFF");
    put32(out, 36 + data_size);
    tag(out, "WAVE");
    tag(out, "fmt ");
    put32(out, 16);
    put16(out, 1);  // PCM
    put16(out, 1);  // mono
    put32(out, sound_sample_rate);
    put32(out, sound_sample_rate * 2);  // bytes a second
    put16(out, 2);                      // bytes a sample
    put16(out, 16);                     // bits a sample
    tag(out, "data");
    put32(out, data_size);
    for (double s : samples) {
      double v = std::clamp(s, -1.0, 1.0) * 32767;
      int q = static_cast<int>(v < 0 ? v - 0.5 : v + 0.5);
      put16(out, static_cast<std::uint32_t>(static_cast<std::uint16_t>(static_cast<std::int16_t>(q))));
    }
    return out;
  }

  std::vector<double> samples_;
};

auto constant(double f) {
  return [f](double) { return f; };
}

// A card laid down: a bright snap of noise over a short low knock.
std::vector<std::uint8_t> card_snap() {
  Track track(0.15);
  Noise noise(0x5EED0001);
  track.add_noise(0, 0.04, noise, 0.9, [](double t) { return 0.6 * fall(t, 0.04, 3); });
  track.add_tone(0, 0.09, constant(210), [](double t) { return 0.4 * rise(t, 0.002) * fall(t, 0.09, 2); },
                 {1, 0.3});
  return track.wav();
}

// A deck riffled: a run of soft noise bursts, each card's edge a little louder or quieter than the last.
std::vector<std::uint8_t> shuffle_rustle() {
  Track track(0.55);
  Noise noise(0x5EED0002);
  Noise loudness(0x5EED0003);
  const double starts[] = {0.0, 0.065, 0.125, 0.19, 0.25, 0.315, 0.375, 0.44};
  for (double start : starts) {
    double a = loudness.between(0.7, 1.0);
    track.add_noise(start, 0.07, noise, 0.45, [a](double t) { return a * rise(t, 0.01) * fall(t, 0.07, 2); });
  }
  return track.wav();
}

// A piece moved one step: a short high tick.
std::vector<std::uint8_t> move_tick() {
  Track track(0.1);
  Noise noise(0x5EED0004);
  track.add_tone(0, 0.035, constant(1500), [](double t) { return 0.55 * fall(t, 0.035, 4); }, {1, 0.2});
  track.add_noise(0, 0.006, noise, 1, [](double t) { return 0.3 * fall(t, 0.006, 2); });
  return track.wav();
}

// A move finished: two bell notes rising a fourth.
std::vector<std::uint8_t> move_done_chime() {
  Track track(0.5);
  auto bell = [](double length) {
    return [length](double t) { return 0.3 * rise(t, 0.003) * fall(t, length, 2); };
  };
  track.add_tone(0, 0.3, constant(784), bell(0.3), {1, 0.25, 0.08});
  track.add_tone(0.12, 0.38, constant(1047), bell(0.38), {1, 0.25, 0.08});
  return track.wav();
}

// Two dice thrown: woody clicks at varied pitches, closer together and softer as the dice settle.
std::vector<std::uint8_t> dice_rattle() {
  Track track(0.45);
  Noise noise(0x5EED0005);
  Noise pitch(0x5EED0006);
  const double hits[] = {0.0, 0.03, 0.09, 0.13, 0.2, 0.24, 0.29, 0.33, 0.37, 0.4};
  double a = 0.5;
  for (double start : hits) {
    track.add_tone(start, 0.03, constant(pitch.between(650, 1300)),
                   [a](double t) { return a * rise(t, 0.001) * fall(t, 0.03, 3); }, {1, 0.4});
    track.add_noise(start, 0.006, noise, 0.8, [a](double t) { return 0.6 * a * fall(t, 0.006, 2); });
    a *= 0.88;
  }
  return track.wav();
}

// A piece removed: a tone sweeping down.
std::vector<std::uint8_t> delete_sweep() {
  Track track(0.3);
  const double length = 0.3;
  track.add_tone(
      0, length,
      [length](double t) {
        double u = 1 - t / length;
        return 150 + 950 * u * u;
      },
      [length](double t) { return 0.45 * rise(t, 0.005) * fall(t, length, 1); }, {1, 0.3, 0.1});
  return track.wav();
}

// A piece turned over: a quick tone sweeping up, with a breath of air.
std::vector<std::uint8_t> flip_sweep() {
  Track track(0.2);
  Noise noise(0x5EED0007);
  const double length = 0.2;
  auto envelope = [length](double t) { return rise(t, 0.01) * fall(t, length, 1); };
  track.add_tone(
      0, length,
      [length](double t) {
        double u = t / length;
        return 400 + 1200 * u * u;
      },
      [&](double t) { return 0.5 * envelope(t); }, {1, 0.15});
  track.add_noise(0, length, noise, 0.6, [&](double t) { return 0.12 * envelope(t); });
  return track.wav();
}

struct Effect {
  const char* file_name;
  std::vector<std::uint8_t> (*make)();
};

const Effect effects[] = {
    {"play-card.wav", card_snap}, {"shuffle.wav", shuffle_rustle}, {"movedone.wav", move_done_chime},
    {"move.wav", move_tick},      {"dice.wav", dice_rattle},       {"delete.wav", delete_sweep},
    {"flip.wav", flip_sweep},
};

bool holds(const fs::path& file, const std::vector<std::uint8_t>& bytes) {
  std::error_code ec;
  if (!fs::is_regular_file(file, ec) || fs::file_size(file, ec) != bytes.size()) return false;
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  std::vector<std::uint8_t> old((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return old == bytes;
}

}  // namespace

const std::vector<std::string>& game_sound_names() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> n;
    for (const Effect& e : effects) n.emplace_back(e.file_name);
    return n;
  }();
  return names;
}

std::vector<std::uint8_t> game_sound(const std::string& file_name) {
  for (const Effect& e : effects)
    if (file_name == e.file_name) return e.make();
  return {};
}

bool write_game_sounds(const std::string& folder, std::string& error) {
  std::error_code ec;
  fs::create_directories(folder, ec);
  if (ec) {
    error = "cannot make the folder " + folder + ": " + ec.message();
    return false;
  }
  for (const Effect& e : effects) {
    const fs::path target = fs::path(folder) / e.file_name;
    const std::vector<std::uint8_t> bytes = e.make();
    if (holds(target, bytes)) continue;
    fs::path temporary = target;
    temporary += ".tmp";
    {
      std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
      out.close();
      if (!out) {
        fs::remove(temporary, ec);
        error = "cannot write " + target.string();
        return false;
      }
    }
    fs::rename(temporary, target, ec);
    if (ec) {
      error = "cannot write " + target.string() + ": " + ec.message();
      fs::remove(temporary, ec);
      return false;
    }
  }
  return true;
}

}  // namespace assets
