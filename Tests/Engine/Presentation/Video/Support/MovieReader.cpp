#include "Tests/Engine/Presentation/Video/Support/MovieReader.h"

#include <algorithm>
#include <cmath>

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
    for (double at = 0; at + 1 < static_cast<double>(sound.size()); at += step) {
        const auto i = static_cast<std::size_t>(at);
        heard.push_back(std::lerp(double{sound[i]}, double{sound[i + 1]}, at - static_cast<double>(i)));
    }
    if (heard.size() < shape.size())
        return {};
    double shapeEnergy = 0;
    for (const double value : shape)
        shapeEnergy += value * value;

    std::vector<ClipMatch> found;
    double windowEnergy = 0;
    for (std::size_t i = 0; i < shape.size(); ++i)
        windowEnergy += heard[i] * heard[i];
    for (std::size_t start = 0; start + shape.size() <= heard.size(); ++start) {
        if (start > 0) {
            const double gone = heard[start - 1], come = heard[start + shape.size() - 1];
            windowEnergy = std::max(windowEnergy - gone * gone + come * come, 0.0);
        }
        double product = 0;
        for (std::size_t i = 0; i < shape.size(); ++i)
            product += heard[start + i] * shape[i];
        const double correlation = product / std::sqrt(shapeEnergy * windowEnergy + 1e-30);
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
