// Encodes pictures and sound into an MPEG-4 movie file.

#include "Engine/Presentation/Video/MovieWriter.h"

#include <fmt/format.h>

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/log.h>
#include <libswscale/swscale.h>
}

#include <stdexcept>
#include <vector>

namespace ZEVO::Engine::Presentation {

namespace {

// FFmpeg reports failure as a negative status; 0 and positive values are successes. `what`
// completes the sentence "The movie could not ...".
void Check(int status, std::string_view what)
{
    if (status >= 0)
        return;
    char reason[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(status, reason, sizeof reason);
    throw std::runtime_error(fmt::format("The movie could not {}: {}.", what, reason));
}

// For the FFmpeg calls that report failure by returning null instead of a status.
template <typename T>
T* Checked(T* made, std::string_view what)
{
    if (!made)
        throw std::runtime_error(fmt::format("The movie could not {}.", what));
    return made;
}

// FFmpeg's free functions take the address of the pointer in order to null it; here that is the
// deleter's own copy.
struct CodecDeleter {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};

using CodecContext = std::unique_ptr<AVCodecContext, CodecDeleter>;
using FramePtr = std::unique_ptr<AVFrame, FrameDeleter>;

/// One stream of the file, with its encoder.
struct Track {
    // Null in the sound track means a movie without sound; `AddSound` and `Finish` test for that.
    CodecContext Codec;
    // Owned by the format context and freed with it.
    AVStream* Stream = nullptr;
    FramePtr Frame{Checked(av_frame_alloc(), "allocate a frame")};
};

} // namespace

// Holds all the FFmpeg state. The writer's constructor creates it first, so if a later step
// throws, this destructor still releases whatever was made; that is why the pointers start as
// null.
struct MovieWriter::Encoder {
    Platform::Path File;
    AVFormatContext* Format = nullptr;
    Track Video, Sound;
    SwsContext* Scaler = nullptr;
    int ScalerWidth = 0, ScalerHeight = 0;
    // Starts below 0 so that frame 0 is accepted.
    std::int64_t LastFrame = -1;
    /// Interleaved samples that do not yet fill one frame of the sound encoder.
    std::vector<float> PendingSound;
    // Samples for each channel encoded so far, which is also the time stamp of the next sound
    // frame.
    std::int64_t SoundSamples = 0;
    std::unique_ptr<AVPacket, PacketDeleter> Packet{Checked(av_packet_alloc(), "allocate a packet")};
    bool HeaderWritten = false, Finished = false;

    ~Encoder()
    {
        sws_freeContext(Scaler);
        if (Format) {
            // The output is closed before the format context that holds it is freed, and before
            // the file is removed below.
            if (!(Format->oformat->flags & AVFMT_NOFILE))
                avio_closep(&Format->pb);
            avformat_free_context(Format);
        }
        if (!Finished) {
            // The overload with an error code is used because a destructor must not throw, perhaps
            // while another exception is under way.
            std::error_code ignored;
            std::filesystem::remove(File, ignored);
        }
    }

    void AddStream(Track& track, AVCodecID id, const std::function<void(AVCodecContext&)>& configure)
    {
        const AVCodec* codec = Checked(avcodec_find_encoder(id), "find its encoder");
        track.Codec.reset(Checked(avcodec_alloc_context3(codec), "make an encoder"));
        track.Stream = Checked(avformat_new_stream(Format, nullptr), "add a stream");
        // The order matters: the settings and the header flag must be in place when the encoder
        // opens, and the stream's description is copied afterwards because opening completes it.
        configure(*track.Codec);
        // Such formats store the encoder's headers once for the whole file instead of in the key
        // frames.
        if (Format->oformat->flags & AVFMT_GLOBALHEADER)
            track.Codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
        Check(avcodec_open2(track.Codec.get(), codec, nullptr), "open its encoder");
        Check(avcodec_parameters_from_context(track.Stream->codecpar, track.Codec.get()), "describe a stream");
        // Only a request: writing the file header may choose another time base, which is why
        // `Encode` converts the time stamps.
        track.Stream->time_base = track.Codec->time_base;
    }

    /// Hands a frame, or the end when null, to the encoder, and writes what comes out.
    void Encode(Track& track, AVFrame* frame)
    {
        Check(avcodec_send_frame(track.Codec.get(), frame), "encode a frame");
        // One frame may yield no packet or several. Reading until the encoder wants more input, or
        // has reached its end, leaves it ready to accept the next frame.
        while (true) {
            const int status = avcodec_receive_packet(track.Codec.get(), Packet.get());
            if (status == AVERROR(EAGAIN) || status == AVERROR_EOF)
                return;
            Check(status, "encode a frame");
            // A picture lasts until the next one; without a length of its own the file would drop the last one.
            if (Packet->duration == 0 && track.Codec->codec_type == AVMEDIA_TYPE_VIDEO)
                Packet->duration = 1;
            // Frame 45 at 30 frames a second is 1.5 s; if the stream counts in 1/15360 s, its
            // stamp becomes 23040.
            av_packet_rescale_ts(Packet.get(), track.Codec->time_base, track.Stream->time_base);
            Packet->stream_index = track.Stream->index;
            // The call takes over the packet's data and leaves the packet blank, so the same one
            // serves the next round.
            Check(av_interleaved_write_frame(Format, Packet.get()), "be written");
        }
    }

    // `PendingSound` must hold at least `2 * samples` values. They are split into one plane for
    // each channel, as the encoder's sample format requires.
    void EncodeSoundFrame(int samples)
    {
        AVFrame& frame = *Sound.Frame;
        // The encoder may still refer to the buffer of the previous frame; in that case this gives
        // the frame a new one, and the earlier sound is not overwritten.
        Check(av_frame_make_writable(&frame), "prepare a frame");
        frame.nb_samples = samples;
        auto* const left = reinterpret_cast<float*>(frame.data[0]);
        auto* const right = reinterpret_cast<float*>(frame.data[1]);
        for (int i = 0; i < samples; ++i) {
            left[i] = PendingSound[2 * i];
            right[i] = PendingSound[2 * i + 1];
        }
        PendingSound.erase(PendingSound.begin(), PendingSound.begin() + 2 * samples);
        // The sound's time base is one sample, so frames of 1024 samples are stamped 0, 1024,
        // 2048.
        frame.pts = SoundSamples;
        SoundSamples += samples;
        Encode(Sound, &frame);
    }
};

MovieWriter::MovieWriter(Platform::Path file, const Options& options) : m_encoder(std::make_unique<Encoder>())
{
    // A side of 1 would be rounded down to 0 below, hence the minimum of 2.
    if (options.Width < 2 || options.Height < 2 || options.FrameRate <= 0)
        throw std::invalid_argument("A movie needs a size of at least 2 by 2 and a frame rate.");
    // The encoders' remarks on their own progress are not the program's business.
    av_log_set_level(AV_LOG_ERROR);
    Encoder& encoder = *m_encoder;
    encoder.File = std::move(file);
    const std::string name = encoder.File.string();
    Check(avformat_alloc_output_context2(&encoder.Format, nullptr, "mp4", name.c_str()), "be made");

    encoder.AddStream(encoder.Video, AV_CODEC_ID_MPEG4, [&](AVCodecContext& codec) {
        // Clears the lowest bit: 1081 becomes 1080. The pixel format stores colour at half the
        // width and height, so both must be even.
        codec.width = options.Width & ~1;
        codec.height = options.Height & ~1;
        // One tick is one frame, so the caller's frame number serves as the time stamp unchanged.
        codec.time_base = {1, options.FrameRate};
        codec.framerate = {options.FrameRate, 1};
        codec.pix_fmt = AV_PIX_FMT_YUV420P;
        // At most this many pictures lie between key frames, about a second when no frames are
        // skipped, so that players can seek.
        codec.gop_size = options.FrameRate;
        codec.bit_rate = 8'000'000;
    });
    // One buffer serves every picture. It takes the rounded size from the codec, not the size in
    // the options.
    AVFrame& picture = *encoder.Video.Frame;
    picture.format = AV_PIX_FMT_YUV420P;
    picture.width = encoder.Video.Codec->width;
    picture.height = encoder.Video.Codec->height;
    Check(av_frame_get_buffer(&picture, 0), "allocate a frame");

    if (options.AudioSampleRate > 0) {
        encoder.AddStream(encoder.Sound, AV_CODEC_ID_AAC, [&](AVCodecContext& codec) {
            codec.sample_fmt = AV_SAMPLE_FMT_FLTP;
            codec.sample_rate = options.AudioSampleRate;
            codec.time_base = {1, options.AudioSampleRate};
            codec.bit_rate = 128'000;
            av_channel_layout_default(&codec.ch_layout, 2);
        });
        AVFrame& sound = *encoder.Sound.Frame;
        sound.format = AV_SAMPLE_FMT_FLTP;
        sound.sample_rate = options.AudioSampleRate;
        // The encoder sets its frame size when it opens, so this must follow `AddStream`.
        sound.nb_samples = encoder.Sound.Codec->frame_size;
        Check(av_channel_layout_copy(&sound.ch_layout, &encoder.Sound.Codec->ch_layout), "describe its sound");
        Check(av_frame_get_buffer(&sound, 0), "allocate a frame");
    }

    Check(avio_open(&encoder.Format->pb, name.c_str(), AVIO_FLAG_WRITE), "open " + name);
    // The header describes the streams, so all of them must have been added by now.
    Check(avformat_write_header(encoder.Format, nullptr), "start");
    encoder.HeaderWritten = true;
}

// Defined here because `unique_ptr` can delete an `Encoder` only where that type is complete.
MovieWriter::~MovieWriter() = default;

// The size after rounding: 641 in the options gives 640.
int MovieWriter::Width() const
{
    return m_encoder->Video.Codec->width;
}

int MovieWriter::Height() const
{
    return m_encoder->Video.Codec->height;
}

void MovieWriter::AddFrame(const Platform::Image& picture, std::int64_t frame)
{
    Encoder& encoder = *m_encoder;
    // An empty picture is dropped before its number is noted, so a proper picture may still come
    // for the same frame.
    if (frame <= encoder.LastFrame || picture.Width <= 0 || picture.Height <= 0)
        return;
    encoder.LastFrame = frame;
    // The converter is kept between pictures and made again only when the incoming size changes.
    if (!encoder.Scaler || encoder.ScalerWidth != picture.Width || encoder.ScalerHeight != picture.Height) {
        sws_freeContext(encoder.Scaler);
        encoder.Scaler = Checked(sws_getContext(picture.Width, picture.Height, AV_PIX_FMT_RGBA, Width(), Height(),
                                                AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr),
                                 "convert a picture");
        encoder.ScalerWidth = picture.Width;
        encoder.ScalerHeight = picture.Height;
    }
    AVFrame& out = *encoder.Video.Frame;
    Check(av_frame_make_writable(&out), "prepare a frame");
    // RGBA is a single plane with 4 bytes a pixel and no padding between rows, so a picture 640
    // wide has rows of 2560 bytes.
    const std::uint8_t* const source[] = {reinterpret_cast<const std::uint8_t*>(picture.Rgba.data())};
    const int stride[] = {4 * picture.Width};
    sws_scale(encoder.Scaler, source, stride, 0, picture.Height, out.data, out.linesize);
    out.pts = frame;
    encoder.Encode(encoder.Video, &out);
}

void MovieWriter::AddSound(std::span<const float> stereoSamples)
{
    Encoder& encoder = *m_encoder;
    // In a movie without sound the samples are ignored, so callers need not check.
    if (!encoder.Sound.Codec)
        return;
    encoder.PendingSound.insert(encoder.PendingSound.end(), stereoSamples.begin(), stereoSamples.end());
    const int frameSize = encoder.Sound.Codec->frame_size;
    // Counts values, two for each sample. With a frame size of 1024, 5000 values make two frames
    // of 2048, and 904 wait for the next call or for `Finish`.
    while (static_cast<int>(encoder.PendingSound.size()) >= 2 * frameSize)
        encoder.EncodeSoundFrame(frameSize);
}

void MovieWriter::Finish()
{
    Encoder& encoder = *m_encoder;
    if (encoder.Finished)
        return;
    if (encoder.Sound.Codec) {
        // The rest is shorter than a frame, which the encoder accepts only as its last one: 904
        // values become 452 samples. It must be sent before the null, after which no more frames
        // are taken.
        if (!encoder.PendingSound.empty())
            encoder.EncodeSoundFrame(static_cast<int>(encoder.PendingSound.size() / 2));
        encoder.Encode(encoder.Sound, nullptr);
    }
    // Both encoders must be emptied before the trailer, which closes the file's index of packets.
    encoder.Encode(encoder.Video, nullptr);
    Check(av_write_trailer(encoder.Format), "be completed");
    // Set last, so that if a step above throws, the destructor still deletes the incomplete file.
    encoder.Finished = true;
}

} // namespace ZEVO::Engine::Presentation
