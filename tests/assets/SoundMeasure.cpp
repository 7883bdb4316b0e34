/*
 * Measures mono sound by its pitch, loudness and spectral colour, as plain numbers. The pitch
 * tracker cuts the samples into overlapping frames and gives each a frequency or 0; the contour
 * and movement measures drop the zero frames, express the rest in semitones around their median
 * and smooth them. The spectral measures share one path, from summed FFT frames to third-octave
 * band powers, which yield a level-free envelope or a centroid.
 */
#include "SoundMeasure.h"

#include <algorithm>
#include <cmath>

#include <fftw3.h>

namespace soundmeasure {
namespace {

constexpr double kHop = 0.01;  // seconds between pitch frames
// A lag counts as a period only when its normalised difference falls below this; raising it
// accepts noisier frames as pitched.
constexpr double kThreshold = 0.25;

// Divides by the full count even when the samples run out, so a cut-off last frame reads as if
// padded with silence.
double frameRms(const std::vector<float>& x, size_t from, size_t count) {
  double sum = 0;
  for (size_t i = from; i < from + count && i < x.size(); ++i) sum += double(x[i]) * x[i];
  return std::sqrt(sum / double(std::max<size_t>(count, 1)));
}

double toDb(double level) { return 20 * std::log10(std::max(level, 1e-9)); }

// The period of one frame by the cumulative mean normalised difference (YIN), or 0.
double framePeriod(const std::vector<float>& x, size_t from, size_t window, size_t minLag, size_t maxLag) {
  // One lag past maxLag is computed because the parabola below reads the right-hand neighbour. The
  // caller must therefore leave window + maxLag + 2 samples after `from`.
  std::vector<double> d(maxLag + 2, 0.0);
  for (size_t lag = 1; lag <= maxLag + 1; ++lag) {
    double sum = 0;
    for (size_t j = 0; j < window; ++j) {
      double diff = double(x[from + j]) - x[from + j + lag];
      sum += diff * diff;
    }
    d[lag] = sum;
  }
  std::vector<double> cmnd(maxLag + 2, 1.0);
  double running = 0;
  // Each difference is divided by the mean of those up to its lag, so lag 1 scores 1 and the
  // threshold is independent of loudness. Silence stays at 1 and never passes for a pitch.
  for (size_t lag = 1; lag <= maxLag + 1; ++lag) {
    running += d[lag];
    cmnd[lag] = running > 0 ? d[lag] * double(lag) / running : 1.0;
  }
  // The first dip under the threshold wins, not the deepest: multiples of the period dip as well
  // and would read an octave or more too low.
  for (size_t lag = minLag; lag <= maxLag; ++lag) {
    if (cmnd[lag] >= kThreshold) continue;
    while (lag + 1 <= maxLag && cmnd[lag + 1] < cmnd[lag]) ++lag;
    // A parabola through the dip and its neighbours places the period between samples.
    double a = cmnd[lag - 1], b = cmnd[lag], c = cmnd[lag + 1];
    double denom = a - 2 * b + c;
    // With a = 0.3, b = 0.1, c = 0.2 the shift is 0.5 * 0.1 / 0.3, about 0.17 towards the lower
    // neighbour. The clamp matters at the range's edge, where the lag need not be a true minimum.
    double shift = denom != 0 ? 0.5 * (a - c) / denom : 0.0;
    return double(lag) + std::clamp(shift, -0.5, 0.5);
  }
  return 0;
}

}  // namespace

std::vector<PitchFrame> pitchTrack(const std::vector<float>& mono, int rate, double minHz, double maxHz) {
  const size_t window = size_t(rate * 0.025);
  // A period in samples is rate / hz, so the highest pitch sets the shortest lag: at 48000, 100 to
  // 1000 Hz means lags 480 down to 48.
  const size_t minLag = std::max<size_t>(2, size_t(rate / maxHz));
  const size_t maxLag = size_t(rate / minHz);
  const size_t hop = size_t(rate * kHop);
  std::vector<PitchFrame> track;
  if (mono.size() < window + maxLag + 2) return track;
  double loudest = 0;
  std::vector<double> levels;
  // The first pass finds the loudest frame, which the gate below needs before any pitch is sought.
  // Both loops must step alike, or `index` picks another frame's level.
  for (size_t from = 0; from + window + maxLag + 2 <= mono.size(); from += hop) {
    levels.push_back(frameRms(mono, from, window));
    loudest = std::max(loudest, levels.back());
  }
  size_t index = 0;
  for (size_t from = 0; from + window + maxLag + 2 <= mono.size(); from += hop, ++index) {
    PitchFrame frame{double(from + window / 2) / rate, 0};
    // Frames 35 dB or more below the loudest keep hz 0 but still enter the track, so its times
    // stay evenly spaced.
    if (toDb(levels[index]) > toDb(loudest) - 35) {
      double period = framePeriod(mono, from, window, minLag, maxLag);
      if (period > 0) frame.hz = rate / period;
    }
    track.push_back(frame);
  }
  return track;
}

std::vector<double> rmsEnvelopeDb(const std::vector<float>& mono, int rate, double frameSeconds) {
  // At least one sample, or the loop would never advance.
  const size_t size = std::max<size_t>(1, size_t(rate * frameSeconds));
  std::vector<double> out;
  for (size_t from = 0; from < mono.size(); from += size) out.push_back(toDb(frameRms(mono, from, size)));
  return out;
}

// An octave is 12: 880 against 440 gives 12, 220 gives -12. Both frequencies must be above zero.
double semitones(double hz, double referenceHz) { return 12 * std::log2(hz / referenceHz); }

namespace {

std::vector<PitchFrame> voiced(const std::vector<PitchFrame>& track) {
  std::vector<PitchFrame> out;
  for (const PitchFrame& f : track)
    if (f.hz > 0) out.push_back(f);
  return out;
}

// A running median over five frames: one octave slip of the tracker does not count as movement.
std::vector<double> smoothedSemitones(const std::vector<PitchFrame>& frames, double reference) {
  std::vector<double> st;
  for (const PitchFrame& f : frames) st.push_back(semitones(f.hz, reference));
  std::vector<double> out;
  for (size_t i = 0; i < st.size(); ++i) {
    // The window shrinks at the ends: the first frame has three values, the second four, of which
    // the upper middle one is taken.
    size_t from = i >= 2 ? i - 2 : 0, to = std::min(st.size(), i + 3);
    std::vector<double> w(st.begin() + long(from), st.begin() + long(to));
    std::nth_element(w.begin(), w.begin() + long(w.size() / 2), w.end());
    out.push_back(w[w.size() / 2]);
  }
  return out;
}

// Takes a copy because nth_element reorders it, while callers still need time order. The frames
// must not be empty.
double medianHz(std::vector<PitchFrame> frames) {
  std::nth_element(frames.begin(), frames.begin() + long(frames.size() / 2), frames.end(),
                   [](const PitchFrame& a, const PitchFrame& b) { return a.hz < b.hz; });
  return frames[frames.size() / 2].hz;
}

}  // namespace

std::vector<double> contourShape(const std::vector<PitchFrame>& track, int points) {
  std::vector<PitchFrame> frames = voiced(track);
  if (frames.size() < 2) return {};
  // Measuring from the sound's own median makes the same tune at another pitch give the same
  // shape.
  std::vector<double> st = smoothedSemitones(frames, medianHz(frames));
  const double begin = frames.front().seconds, end = frames.back().seconds;
  std::vector<double> out;
  // Target times only grow, so the nearest frame is found by moving j forward, never back.
  // Unvoiced gaps take the value of the closest voiced frame.
  size_t j = 0;
  for (int k = 0; k < points; ++k) {
    double t = begin + (end - begin) * k / (points - 1);
    while (j + 1 < frames.size() && std::abs(frames[j + 1].seconds - t) <= std::abs(frames[j].seconds - t)) ++j;
    out.push_back(st[j]);
  }
  return out;
}

Movement movement(const std::vector<PitchFrame>& track) {
  std::vector<PitchFrame> frames = voiced(track);
  Movement m;
  m.voicedFrames = int(frames.size());
  // medianHz and st[0] below need at least one frame.
  if (frames.empty()) return m;
  const double reference = medianHz(frames);
  std::vector<double> st = smoothedSemitones(frames, reference);
  // Rise is the largest climb above any earlier low, fall the largest drop below any earlier high:
  // semitones 0, 3, 1, 5 give rise 5 and fall 2.
  double low = st[0], high = st[0];
  for (double s : st) {
    m.rise = std::max(m.rise, s - low);
    m.fall = std::max(m.fall, high - s);
    low = std::min(low, s);
    high = std::max(high, s);
  }
  m.lowHz = reference * std::exp2(low / 12);
  m.highHz = reference * std::exp2(high / 12);
  return m;
}

namespace {

constexpr int kThirdOctaveBands = 24;
constexpr double kLowestBandHz = 63;
constexpr double kEnvelopeFloorDb = 60;
constexpr int kSpectrumSize = 4096;

// Three bands to the octave: band 3 is centred on 126 Hz, the last, 23, near 12.8 kHz.
double bandCentre(int k) { return kLowestBandHz * std::exp2(k / 3.0); }

// The long-term power spectrum (Hann-windowed frames, half overlapping), per FFT bin.
std::vector<double> powerSpectrum(const std::vector<float>& x) {
  const int n = kSpectrumSize;
  std::vector<float> frame(n);
  std::vector<fftwf_complex> bins(n / 2 + 1);
  // The plan keeps the addresses of both buffers, so neither vector may be resized before it is
  // destroyed.
  fftwf_plan plan = fftwf_plan_dft_r2c_1d(n, frame.data(), bins.data(), FFTW_ESTIMATE);
  std::vector<double> power(n / 2 + 1, 0.0);
  // Frames past the end are filled with zeros, and empty input still runs one silent frame. Power
  // is summed, not averaged, so it grows with length; callers cancel that.
  for (size_t from = 0; from < std::max<size_t>(x.size(), 1); from += n / 2) {
    for (int i = 0; i < n; ++i) {
      const double w = 0.5 - 0.5 * std::cos(2 * M_PI * i / n);
      frame[size_t(i)] = from + size_t(i) < x.size() ? float(x[from + size_t(i)] * w) : 0.0f;
    }
    fftwf_execute(plan);
    for (size_t b = 0; b < power.size(); ++b) power[b] += double(bins[b][0]) * bins[b][0] + double(bins[b][1]) * bins[b][1];
  }
  fftwf_destroy_plan(plan);
  return power;
}

// The spectrum's power in each third-octave band.
std::vector<double> bandPowers(const std::vector<float>& x, int rate) {
  const std::vector<double> power = powerSpectrum(x);
  const double binHz = double(rate) / kSpectrumSize;
  std::vector<double> bands(kThirdOctaveBands, 0.0);
  for (int k = 0; k < kThirdOctaveBands; ++k) {
    const double lo = bandCentre(k) * std::exp2(-1 / 6.0), hi = bandCentre(k) * std::exp2(1 / 6.0);
    // The upper edge is excluded so neighbouring bands don't share a bin. At 48000 a bin is about
    // 11.7 Hz, and band 0, 56.1 to 70.7 Hz, takes bins 5 and 6.
    for (size_t b = size_t(std::ceil(lo / binHz)); b < power.size() && double(b) * binHz < hi; ++b) bands[size_t(k)] += power[b];
  }
  return bands;
}

}  // namespace

std::vector<double> spectralEnvelopeDb(const std::vector<float>& mono, int rate) {
  std::vector<double> bands = bandPowers(mono, rate);
  for (double& b : bands) b = 10 * std::log10(std::max(b, 1e-20));
  const double top = *std::max_element(bands.begin(), bands.end());
  // Lifting bands to 60 dB below the strongest stops near-empty ones from dominating a distance.
  for (double& b : bands) b = std::max(b, top - kEnvelopeFloorDb);
  double mean = 0;
  for (double b : bands) mean += b / double(bands.size());
  // Gain or length shifts all bands equally in dB, so removing the mean leaves only the spectrum's
  // shape.
  for (double& b : bands) b -= mean;
  return bands;
}

// Root mean square difference over the bands both have: differences of 3 and 4 dB give about 3.5.
double envelopeDistanceDb(const std::vector<double>& a, const std::vector<double>& b) {
  double sum = 0;
  const size_t n = std::min(a.size(), b.size());
  for (size_t k = 0; k < n; ++k) sum += (a[k] - b[k]) * (a[k] - b[k]);
  return std::sqrt(sum / double(std::max<size_t>(n, 1)));
}

// Weights band centres by power, so equal power at 63 and 126 Hz gives 94.5. Silence gives 0.
double spectralCentroidHz(const std::vector<float>& mono, int rate) {
  double weighted = 0, total = 0;
  const std::vector<double> bands = bandPowers(mono, rate);
  for (int k = 0; k < kThirdOctaveBands; ++k) {
    weighted += bands[size_t(k)] * bandCentre(k);
    total += bands[size_t(k)];
  }
  return total > 0 ? weighted / total : 0;
}

}  // namespace soundmeasure
