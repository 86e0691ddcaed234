#pragma once

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

namespace palisade {

// A rendered sound: signed 16-bit samples, interleaved when there is more than one channel.
struct PcmClip {
    int sampleRate = 44100;
    int channels = 1;
    std::vector<std::int16_t> samples;

    double seconds() const {
        if (sampleRate <= 0 || channels <= 0) return 0.0;
        return static_cast<double>(samples.size()) / channels / sampleRate;
    }
};

namespace wav_detail {

inline void putLittleEndian(std::string& out, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFFu);
}

} // namespace wav_detail

// Writes the clip as a plain PCM WAV file so that a person can listen to it; false when the
// file cannot be written. The byte order is spelled out so the file is the same on any host.
inline bool writeWav(const std::string& path, const PcmClip& clip) {
    using wav_detail::putLittleEndian;
    const auto dataBytes = static_cast<std::uint32_t>(clip.samples.size() * 2);
    const auto channels = static_cast<std::uint32_t>(clip.channels);
    const auto rate = static_cast<std::uint32_t>(clip.sampleRate);
    std::string bytes = "RIFF";
    bytes.reserve(44 + dataBytes);
    putLittleEndian(bytes, 36 + dataBytes, 4);
    bytes += "WAVEfmt ";
    putLittleEndian(bytes, 16, 4); // size of the format block
    putLittleEndian(bytes, 1, 2); // integer PCM
    putLittleEndian(bytes, channels, 2);
    putLittleEndian(bytes, rate, 4);
    putLittleEndian(bytes, rate * channels * 2, 4);
    putLittleEndian(bytes, channels * 2, 2);
    putLittleEndian(bytes, 16, 2);
    bytes += "data";
    putLittleEndian(bytes, dataBytes, 4);
    for (std::int16_t s : clip.samples) putLittleEndian(bytes, static_cast<std::uint16_t>(s), 2);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

} // namespace palisade
