#include "Tests/Engine/Presentation/Video/Support/MovieReader.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <numbers>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace ZEVO::Testing {

using namespace Platform;

namespace {

Image ToImage(const AVFrame& frame)
{
    Image picture(frame.width, frame.height);
    SwsContext* const scaler =
        sws_getContext(frame.width, frame.height, static_cast<AVPixelFormat>(frame.format), frame.width, frame.height,
                       AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr, nullptr);
    std::uint8_t* const rows[] = {reinterpret_cast<std::uint8_t*>(picture.Rgba.data())};
    const int strides[] = {frame.width * 4};
    sws_scale(scaler, frame.data, frame.linesize, 0, frame.height, rows, strides);
    sws_freeContext(scaler);
    return picture;
}

/// The discrete Fourier transform in place, or its inverse without the division by the size, which must be a power
/// of two.
void Transform(std::vector<std::complex<double>>& values, bool inverse)
{
    const std::size_t size = values.size();
    for (std::size_t i = 1, j = 0; i < size; ++i) {
        std::size_t bit = size >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(values[i], values[j]);
    }
    // Each turn is computed on its own: one made by multiplying the last by a step would gather an error with every
    // step, and with it the products' rounding, which tells silence from a soft sound, would grow with the size.
    std::vector<std::complex<double>> turns(size / 2);
    for (std::size_t k = 0; k < turns.size(); ++k)
        turns[k] = std::polar(1.0, 2 * std::numbers::pi * static_cast<double>(k) / static_cast<double>(size) *
                                       (inverse ? 1 : -1));
    for (std::size_t length = 2; length <= size; length <<= 1) {
        const std::size_t stride = size / length;
        for (std::size_t start = 0; start < size; start += length) {
            for (std::size_t k = 0; k < length / 2; ++k) {
                const std::complex<double> even = values[start + k],
                                           odd = values[start + k + length / 2] * turns[k * stride];
                values[start + k] = even + odd;
                values[start + k + length / 2] = even - odd;
            }
        }
    }
}

/// For each start from 0 to the end of `sound` less the length of `shape`, the sum of the products of `shape` and
/// the sound from there: the whole correlation at once through the frequencies, where a recording of seconds would
/// take billions of products one start at a time.
std::vector<double> Products(const std::vector<double>& sound, const std::vector<double>& shape)
{
    std::size_t size = 1;
    while (size < sound.size() + shape.size())
        size <<= 1;
    std::vector<std::complex<double>> heard(size), clip(size);
    std::ranges::copy(sound, heard.begin());
    std::ranges::copy(shape, clip.begin());
    Transform(heard, false);
    Transform(clip, false);
    for (std::size_t i = 0; i < size; ++i)
        heard[i] *= std::conj(clip[i]);
    Transform(heard, true);
    std::vector<double> products(sound.size() - shape.size() + 1);
    for (std::size_t start = 0; start < products.size(); ++start)
        products[start] = heard[start].real() / static_cast<double>(size);
    return products;
}

} // namespace

float MovieContent::Loudest() const
{
    float loudest = 0;
    for (const float sample : Sound)
        loudest = std::max(loudest, std::abs(sample));
    return loudest;
}

std::vector<ClipMatch> FindClip(std::span<const float> sound, int sampleRate, const AudioClip& clip, float least)
{
    // Compared at the clip's rate, to which the recording is brought by linear steps.
    std::vector<double> shape(clip.FrameCount());
    for (std::size_t i = 0; i < shape.size(); ++i) {
        for (int c = 0; c < clip.Channels; ++c)
            shape[i] += clip.Samples[i * clip.Channels + c] / 32768.0 / clip.Channels;
    }
    std::vector<double> heard;
    const double step = static_cast<double>(sampleRate) / clip.SampleRate;
    // Up to the recording's last sample, so that a clip that ends there is found too.
    for (double at = 0; !sound.empty() && at <= static_cast<double>(sound.size() - 1); at += step) {
        const auto i = static_cast<std::size_t>(at);
        const double next = i + 1 < sound.size() ? double{sound[i + 1]} : double{sound[i]};
        heard.push_back(std::lerp(double{sound[i]}, next, at - static_cast<double>(i)));
    }
    double shapeEnergy = 0, heardEnergy = 0;
    for (const double value : shape)
        shapeEnergy += value * value;
    for (const double value : heard)
        heardEnergy += value * value;
    // A silent clip has no shape to follow.
    if (heard.size() < shape.size() || shapeEnergy == 0)
        return {};
    // The products through the frequencies are off by at most about 1e-14 of the square root of the two whole energies
    // (the rounding of doubles, growing with the steps of the transform). Where a window holds less than 1e-18 of the
    // recording's energy, that error could pass for a match, whatever the clip: such a window is silence to this
    // search. Above it the correlation is good to 1e-4, and a clip is found however softly it plays.
    const double silence = 1e-18 * heardEnergy;

    const std::vector<double> products = Products(heard, shape);
    std::vector<ClipMatch> found;
    double windowEnergy = 0;
    for (std::size_t start = 0; start + shape.size() <= heard.size(); ++start) {
        // Summed afresh once a length, so that what the running sum loses to a loud stretch never outlives it.
        if (start % shape.size() == 0) {
            windowEnergy = 0;
            for (std::size_t i = start; i < start + shape.size(); ++i)
                windowEnergy += heard[i] * heard[i];
        } else {
            const double gone = heard[start - 1], come = heard[start + shape.size() - 1];
            windowEnergy = std::max(windowEnergy - gone * gone + come * come, 0.0);
        }
        if (windowEnergy <= silence)
            continue;
        const double product = products[start];
        const double correlation = product / std::sqrt(shapeEnergy * windowEnergy);
        if (correlation < least)
            continue;
        const ClipMatch match{.Seconds = static_cast<double>(start) / clip.SampleRate,
                              .Correlation = static_cast<float>(correlation),
                              .Gain = static_cast<float>(product / shapeEnergy)};
        // Within one length of the last, the better of the two stands.
        if (!found.empty() && match.Seconds - found.back().Seconds < clip.Length()) {
            if (match.Correlation > found.back().Correlation)
                found.back() = match;
        } else {
            found.push_back(match);
        }
    }
    return found;
}

MovieContent ReadMovie(const Path& file, int picture)
{
    MovieContent content;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0)
        return content;
    avformat_find_stream_info(format, nullptr);
    std::vector<AVCodecContext*> decoders(format->nb_streams);
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVCodecParameters* parameters = format->streams[i]->codecpar;
        decoders[i] = avcodec_alloc_context3(avcodec_find_decoder(parameters->codec_id));
        avcodec_parameters_to_context(decoders[i], parameters);
        decoders[i]->pkt_timebase = format->streams[i]->time_base;
        avcodec_open2(decoders[i], nullptr, nullptr);
    }
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    const auto drain = [&](AVCodecContext* decoder) {
        while (avcodec_receive_frame(decoder, frame) == 0) {
            if (decoder->codec_type == AVMEDIA_TYPE_VIDEO) {
                if (content.VideoFrames++ == picture)
                    content.Picture = ToImage(*frame);
                content.LastPictureAt =
                    static_cast<double>(frame->best_effort_timestamp) * av_q2d(decoder->pkt_timebase);
                content.Width = frame->width;
                content.Height = frame->height;
            } else if (frame->format == AV_SAMPLE_FMT_FLTP) {
                content.SampleRate = frame->sample_rate;
                const int channels = frame->ch_layout.nb_channels;
                for (int s = 0; s < frame->nb_samples; ++s) {
                    float sum = 0;
                    for (int c = 0; c < channels; ++c)
                        sum += reinterpret_cast<const float*>(frame->extended_data[c])[s];
                    content.Sound.push_back(sum / static_cast<float>(channels));
                }
            }
        }
    };
    while (av_read_frame(format, packet) >= 0) {
        AVCodecContext* decoder = decoders[packet->stream_index];
        if (decoder->codec_type == AVMEDIA_TYPE_AUDIO)
            ++content.SoundPackets;
        if (avcodec_send_packet(decoder, packet) == 0)
            drain(decoder);
        av_packet_unref(packet);
    }
    for (AVCodecContext* decoder : decoders) {
        avcodec_send_packet(decoder, nullptr);
        drain(decoder);
        avcodec_free_context(&decoder);
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avformat_close_input(&format);
    return content;
}

} // namespace ZEVO::Testing
