// Measurements taken from decoded mono samples: a pitch track, an RMS envelope and the shape of
// a pitch contour, so the sound tests judge what a listener hears rather than how it was made.
#pragma once

#include <cstdint>
#include <vector>

namespace soundmeasure {

// One frame of the pitch track: its time, and its pitch in Hz (0 where no steady pitch is heard).
struct PitchFrame {
  double seconds = 0;
  double hz = 0;
};

// Mono samples at `rate`; a frame is voiced when the signal repeats clearly (a YIN-style
// periodicity of at least 1 - threshold) and is no more than 35 dB below the loudest frame.
std::vector<PitchFrame> pitchTrack(const std::vector<float>& mono, int rate, double minHz = 40,
                                   double maxHz = 3000);

// RMS of each `frameSeconds` window, in dB below full scale (1.0).
std::vector<double> rmsEnvelopeDb(const std::vector<float>& mono, int rate, double frameSeconds);

double semitones(double hz, double referenceHz);

// The voiced part of a track in semitones around its median, resampled onto `points` steps of
// its voiced time span (gaps between calls are bridged by the nearest voiced frame).
std::vector<double> contourShape(const std::vector<PitchFrame>& track, int points = 24);

// The pitch's total climb and total descent in semitones, over a median-smoothed track.
struct Movement {
  double rise = 0;
  double fall = 0;
  double lowHz = 0;
  double highHz = 0;
  int voicedFrames = 0;
};
Movement movement(const std::vector<PitchFrame>& track);

// The shape of a sound's long-term spectrum, whatever its level: the power in each third-octave
// band from 63 Hz to 12.5 kHz in dB, relative to the bands' mean (bands more than 60 dB under
// the strongest count as 60 dB under it).
std::vector<double> spectralEnvelopeDb(const std::vector<float>& mono, int rate);
// How far apart two such shapes are: the RMS of their difference over the bands, in dB.
double envelopeDistanceDb(const std::vector<double>& a, const std::vector<double>& b);
// The power-weighted mean frequency of the spectrum (its brightness), in Hz.
double spectralCentroidHz(const std::vector<float>& mono, int rate);

}  // namespace soundmeasure
