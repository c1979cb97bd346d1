#pragma once

// Numbers to listen by: where a clip repeats itself, and which pitch classes sound in it.
#include <algorithm>
#include <array>
#include <cmath>
#include <span>
#include <vector>

namespace musicanalysis {

// In-place radix-2 transform of (re, im); the size must be a power of two. Plain arrays, so that
// it stays quick in unoptimised test builds.
inline void Fft(std::vector<double>& realPart, std::vector<double>& imagPart, bool inverse) {
    const std::size_t n = realPart.size();
    double* re = realPart.data();
    double* im = imagPart.data();
    for (std::size_t i = 1, j = 0; i < n; ++i) {
        std::size_t bit = n >> 1;
        for (; j & bit; bit >>= 1) j ^= bit;
        j ^= bit;
        if (i < j) {
            std::swap(re[i], re[j]);
            std::swap(im[i], im[j]);
        }
    }
    std::vector<double> cosTable(n / 2), sinTable(n / 2);
    for (std::size_t k = 0; k < n / 2; ++k) {
        const double angle = 2 * 3.14159265358979323846 * static_cast<double>(k) / static_cast<double>(n);
        cosTable[k] = std::cos(angle);
        sinTable[k] = inverse ? std::sin(angle) : -std::sin(angle);
    }
    const double* cosines = cosTable.data();
    const double* sines = sinTable.data();
    for (std::size_t length = 2; length <= n; length <<= 1) {
        const std::size_t half = length / 2, stride = n / length;
        for (std::size_t i = 0; i < n; i += length) {
            for (std::size_t k = 0; k < half; ++k) {
                const double wr = cosines[k * stride], wi = sines[k * stride];
                const std::size_t a = i + k, b = a + half;
                const double vr = re[b] * wr - im[b] * wi, vi = re[b] * wi + im[b] * wr;
                re[b] = re[a] - vr;
                im[b] = im[a] - vi;
                re[a] += vr;
                im[a] += vi;
            }
        }
    }
    if (inverse) {
        for (std::size_t i = 0; i < n; ++i) re[i] /= static_cast<double>(n), im[i] /= static_cast<double>(n);
    }
}

// Channels averaged, then every `factor` frames averaged into one.
inline std::vector<float> MonoDecimated(std::span<const float> interleaved, int channels, int factor) {
    const std::size_t frames = interleaved.size() / static_cast<std::size_t>(channels);
    std::vector<float> out(frames / static_cast<std::size_t>(factor));
    for (std::size_t i = 0; i < out.size(); ++i) {
        float sum = 0;
        for (std::size_t f = 0; f < static_cast<std::size_t>(factor); ++f) {
            for (int c = 0; c < channels; ++c) sum += interleaved[(i * static_cast<std::size_t>(factor) + f) * static_cast<std::size_t>(channels) + static_cast<std::size_t>(c)];
        }
        out[i] = sum / static_cast<float>(factor * channels);
    }
    return out;
}

struct Repeat {
    std::size_t lag = 0;   // samples
    double residual = 0;   // energy of the difference over the window's energy: 0 for an exact repeat
};

// The looping signal as heard from `start`: the window of `window` samples there against every
// later window up to `maxLag` samples on (the loop wrapping round), and the closest match.
// Lags from `minLag` to below `maxLag`.
inline Repeat ClosestRepeat(std::span<const float> loop, std::size_t start, std::size_t window, std::size_t minLag,
                            std::size_t maxLag) {
    std::size_t size = 1;
    while (size < maxLag + window) size <<= 1;
    std::vector<double> heard(size);
    for (std::size_t i = 0; i < size; ++i) heard[i] = loop[(start + i) % loop.size()];
    std::vector<double> xr(heard), xi(size, 0.0), wr(size, 0.0), wi(size, 0.0);
    std::copy(heard.begin(), heard.begin() + static_cast<std::ptrdiff_t>(window), wr.begin());
    Fft(xr, xi, false);
    Fft(wr, wi, false);
    for (std::size_t i = 0; i < size; ++i) {  // x times the conjugate of w
        const double r = xr[i] * wr[i] + xi[i] * wi[i];
        xi[i] = xi[i] * wr[i] - xr[i] * wi[i];
        xr[i] = r;
    }
    Fft(xr, xi, true);  // xr[lag] is now the window's correlation with the signal `lag` on

    std::vector<double> energy(size + 1, 0.0);  // running sums of squares
    for (std::size_t i = 0; i < size; ++i) energy[i + 1] = energy[i] + heard[i] * heard[i];
    const double own = energy[window];
    Repeat best{0, 1e30};
    for (std::size_t lag = minLag; lag < maxLag; ++lag) {
        const double other = energy[lag + window] - energy[lag];
        const double residual = (own + other - 2 * xr[lag]) / std::max(own, 1e-12);
        if (residual < best.residual) best = {lag, residual};
    }
    return best;
}

// Energy of each pitch class (0 = C) between 80 Hz and 2 kHz, from one transform of the stretch.
inline std::array<double, 12> Chroma(std::span<const float> mono, int rate) {
    std::size_t size = 1;
    while (size * 2 <= mono.size()) size <<= 1;
    std::vector<double> re(size), im(size, 0.0);
    for (std::size_t i = 0; i < size; ++i) {
        const double hann = 0.5 - 0.5 * std::cos(2 * 3.14159265358979323846 * static_cast<double>(i) / static_cast<double>(size));
        re[i] = mono[i] * hann;
    }
    Fft(re, im, false);
    std::array<double, 12> chroma{};
    for (std::size_t k = 1; k < size / 2; ++k) {
        const double hertz = static_cast<double>(k) * rate / static_cast<double>(size);
        if (hertz < 80 || hertz > 2000) continue;
        const double midi = 69 + 12 * std::log2(hertz / 440);
        const auto pitchClass = static_cast<std::size_t>((static_cast<long>(std::lround(midi)) % 12 + 12) % 12);
        chroma[pitchClass] += re[k] * re[k] + im[k] * im[k];
    }
    return chroma;
}

// The share of the energy that falls on the seven notes of the best-fitting major scale (and so
// of its relative minor and other modes).
inline double DiatonicShare(const std::array<double, 12>& chroma) {
    constexpr int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
    double total = 0;
    for (double c : chroma) total += c;
    double best = 0;
    for (int tonic = 0; tonic < 12; ++tonic) {
        double in = 0;
        for (int step : kMajor) in += chroma[static_cast<std::size_t>((tonic + step) % 12)];
        best = std::max(best, in);
    }
    return total > 0 ? best / total : 0;
}

inline double Similarity(const std::array<double, 12>& a, const std::array<double, 12>& b) {
    double dot = 0, na = 0, nb = 0;
    for (std::size_t i = 0; i < 12; ++i) dot += a[i] * b[i], na += a[i] * a[i], nb += b[i] * b[i];
    return dot / std::sqrt(std::max(na * nb, 1e-30));
}

}  // namespace musicanalysis
