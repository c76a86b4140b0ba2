/*
 * Keeps one list of FFmpeg function names, turns it into a struct of function pointers, and then
 * redefines the listed names as lookups in that struct. The loader in FFmpegLibraries.cpp expands
 * the same list to fill the pointers, so field and symbol share one spelling. Each use of a
 * redefined name goes through functions(), so any of them can be the call that loads the libraries
 * or throws. The order matters: FFmpeg's declarations, then the struct, then the redefinitions,
 * which the loader switches off by defining PVX_FFMPEG_LOADER.
 */
#pragma once

// The FFmpeg functions the media code calls, reached through a table that is filled when the
// first media operation needs it. Linked directly, FFmpeg's libraries and the hundred or so codec,
// filter and font libraries they bring would be loaded, relocated and initialised at every start
// of the program, whether or not it ever touches a media file; loaded here on first use, a run
// that never does pays nothing for them.
//
// Only MediaInternals.h includes this header, after the FFmpeg headers: from there on each FFmpeg
// function name below stands for the table's entry, so the media code calls FFmpeg as it would
// otherwise. A function the code starts to use is added to the list (the build fails at the link
// until it is), and an FFmpeg header is included in MediaInternals.h before this one.

// X(name) for every FFmpeg function in use.
#define PVX_FFMPEG_FUNCTIONS(X)                                                                                        \
    X(av_audio_fifo_alloc)                                                                                             \
    X(av_audio_fifo_free)                                                                                              \
    X(av_audio_fifo_read)                                                                                              \
    X(av_audio_fifo_size)                                                                                              \
    X(av_audio_fifo_write)                                                                                             \
    X(av_buffersink_get_frame)                                                                                         \
    X(av_buffersrc_add_frame_flags)                                                                                    \
    X(av_channel_layout_compare)                                                                                       \
    X(av_channel_layout_copy)                                                                                          \
    X(av_channel_layout_default)                                                                                       \
    X(av_channel_layout_describe)                                                                                      \
    X(av_channel_layout_uninit)                                                                                        \
    X(av_dict_free)                                                                                                    \
    X(av_dict_set)                                                                                                     \
    X(av_find_best_stream)                                                                                             \
    X(av_frame_alloc)                                                                                                  \
    X(av_frame_free)                                                                                                   \
    X(av_frame_get_buffer)                                                                                             \
    X(av_frame_make_writable)                                                                                          \
    X(av_frame_unref)                                                                                                  \
    X(av_get_bytes_per_sample)                                                                                         \
    X(av_interleaved_write_frame)                                                                                      \
    X(av_log_set_level)                                                                                                \
    X(av_packet_alloc)                                                                                                 \
    X(av_packet_free)                                                                                                  \
    X(av_packet_move_ref)                                                                                              \
    X(av_packet_rescale_ts)                                                                                            \
    X(av_packet_unref)                                                                                                 \
    X(av_read_frame)                                                                                                   \
    X(av_rescale_q)                                                                                                    \
    X(av_sample_fmt_is_planar)                                                                                         \
    X(av_seek_frame)                                                                                                   \
    X(av_strerror)                                                                                                     \
    X(av_write_trailer)                                                                                                \
    X(avcodec_alloc_context3)                                                                                          \
    X(avcodec_find_decoder)                                                                                            \
    X(avcodec_find_encoder)                                                                                            \
    X(avcodec_find_encoder_by_name)                                                                                    \
    X(avcodec_flush_buffers)                                                                                           \
    X(avcodec_free_context)                                                                                            \
    X(avcodec_get_name)                                                                                                \
    X(avcodec_open2)                                                                                                   \
    X(avcodec_parameters_copy)                                                                                         \
    X(avcodec_parameters_from_context)                                                                                 \
    X(avcodec_parameters_to_context)                                                                                   \
    X(avcodec_receive_frame)                                                                                           \
    X(avcodec_receive_packet)                                                                                          \
    X(avcodec_send_frame)                                                                                              \
    X(avcodec_send_packet)                                                                                             \
    X(avfilter_get_by_name)                                                                                            \
    X(avfilter_graph_alloc)                                                                                            \
    X(avfilter_graph_config)                                                                                           \
    X(avfilter_graph_create_filter)                                                                                    \
    X(avfilter_graph_free)                                                                                             \
    X(avfilter_link)                                                                                                   \
    X(avformat_alloc_context)                                                                                          \
    X(avformat_alloc_output_context2)                                                                                  \
    X(avformat_close_input)                                                                                            \
    X(avformat_find_stream_info)                                                                                       \
    X(avformat_free_context)                                                                                           \
    X(avformat_new_stream)                                                                                             \
    X(avformat_open_input)                                                                                             \
    X(avformat_write_header)                                                                                           \
    X(avio_closep)                                                                                                     \
    X(avio_open)                                                                                                       \
    X(swr_alloc_set_opts2)                                                                                             \
    X(swr_convert)                                                                                                     \
    X(swr_free)                                                                                                        \
    X(swr_get_out_samples)                                                                                             \
    X(swr_init)

namespace pvx::media::ffmpeg {

// One pointer per list entry, under the function's own name, which lets the loader's lookups and
// the redefinitions below follow a single pattern. functions() hands the struct out as const after
// loading has ended, so threads can read the pointers without a lock.
struct Functions
{
// The field's type comes from FFmpeg's own declaration: av_frame_alloc becomes a pointer to a
// function that takes nothing and returns AVFrame *, and a changed signature follows the header by
// itself. decltype does not evaluate its operand, so naming the function here creates no link
// dependency on FFmpeg. The leading :: is needed because the field has the same name as the
// function it describes. An entry stays null until the loader fills it.
#define PVX_FFMPEG_MEMBER(name) decltype(&::name) name = nullptr;
    // This must be expanded while the names still mean FFmpeg's functions. With the redefinitions
    // below already in force, the preprocessor would replace each name before PVX_FFMPEG_MEMBER
    // used it, and the field declarations would not compile.
    PVX_FFMPEG_FUNCTIONS(PVX_FFMPEG_MEMBER)
#undef PVX_FFMPEG_MEMBER
};

// Loads the libraries (once, from any thread) and gives the table. Throws MediaError (failed)
// when a library or a function cannot be found, on this call and every later one.
const Functions &functions();

}  // namespace pvx::media::ffmpeg

#ifndef PVX_FFMPEG_LOADER
// The names are redefined without parameters, so they work in a call and also where only the
// function pointer is wanted. av_audio_fifo_size(fifo) becomes
// (::pvx::media::ffmpeg::functions().av_audio_fifo_size)(fifo); the inner name stays as it is,
// because a macro is not replaced again inside its own expansion. Where these are in force, one of
// the names written after :: or a dot does not compile. Neither does the use of a redefinition
// whose name is absent from the list, as Functions then has no such field.
#define av_audio_fifo_alloc (::pvx::media::ffmpeg::functions().av_audio_fifo_alloc)
#define av_audio_fifo_free (::pvx::media::ffmpeg::functions().av_audio_fifo_free)
#define av_audio_fifo_read (::pvx::media::ffmpeg::functions().av_audio_fifo_read)
// The FIFO counts samples per channel: 1024 stereo samples are 1024 here, not 2048.
#define av_audio_fifo_size (::pvx::media::ffmpeg::functions().av_audio_fifo_size)
#define av_audio_fifo_write (::pvx::media::ffmpeg::functions().av_audio_fifo_write)
// AVERROR(EAGAIN) from the sink asks for more input and AVERROR_EOF marks the end, so neither is a
// failure of the graph.
#define av_buffersink_get_frame (::pvx::media::ffmpeg::functions().av_buffersink_get_frame)
// The graph takes over the frame's reference unless the flags ask to keep it, so the caller's
// frame may come back empty. A null frame marks the end of the input.
#define av_buffersrc_add_frame_flags (::pvx::media::ffmpeg::functions().av_buffersrc_add_frame_flags)
// Returns 0 for equal layouts, 1 for different ones and a negative value on error, so using the
// result as a plain truth value reads the wrong way round.
#define av_channel_layout_compare (::pvx::media::ffmpeg::functions().av_channel_layout_compare)
// The target layout is released before it is overwritten, so it has to be initialised, zeroed at
// least, before the call.
#define av_channel_layout_copy (::pvx::media::ffmpeg::functions().av_channel_layout_copy)
#define av_channel_layout_default (::pvx::media::ffmpeg::functions().av_channel_layout_default)
#define av_channel_layout_describe (::pvx::media::ffmpeg::functions().av_channel_layout_describe)
#define av_channel_layout_uninit (::pvx::media::ffmpeg::functions().av_channel_layout_uninit)
#define av_dict_free (::pvx::media::ffmpeg::functions().av_dict_free)
#define av_dict_set (::pvx::media::ffmpeg::functions().av_dict_set)
// Gives a stream index, where 0 is a valid answer; only a negative value means that nothing
// suitable was found.
#define av_find_best_stream (::pvx::media::ffmpeg::functions().av_find_best_stream)
#define av_frame_alloc (::pvx::media::ffmpeg::functions().av_frame_alloc)
// Releasing through the table is not expected to throw: a frame made by av_frame_alloc through the
// same table proves that loading succeeded, and functions() keeps that result. This matters in
// destructors, where an escaping MediaError would end the program.
#define av_frame_free (::pvx::media::ffmpeg::functions().av_frame_free)
#define av_frame_get_buffer (::pvx::media::ffmpeg::functions().av_frame_get_buffer)
#define av_frame_make_writable (::pvx::media::ffmpeg::functions().av_frame_make_writable)
#define av_frame_unref (::pvx::media::ffmpeg::functions().av_frame_unref)
#define av_get_bytes_per_sample (::pvx::media::ffmpeg::functions().av_get_bytes_per_sample)
// Takes over the packet's reference even when it fails, so the packet is blank afterwards and its
// data must not be used again.
#define av_interleaved_write_frame (::pvx::media::ffmpeg::functions().av_interleaved_write_frame)
// The level is a setting of the loaded libavutil and holds for the whole process. Setting it
// counts as a use like any other, so it loads the libraries too.
#define av_log_set_level (::pvx::media::ffmpeg::functions().av_log_set_level)
#define av_packet_alloc (::pvx::media::ffmpeg::functions().av_packet_alloc)
#define av_packet_free (::pvx::media::ffmpeg::functions().av_packet_free)
// The target is overwritten without being released, so it must be blank beforehand or its old data
// leaks. The source is left blank.
#define av_packet_move_ref (::pvx::media::ffmpeg::functions().av_packet_move_ref)
// Converts the packet's times between two time bases in place: a timestamp of 48000 in 1/48000
// becomes 1000 in 1/1000. Running it twice on one packet would scale the times twice.
#define av_packet_rescale_ts (::pvx::media::ffmpeg::functions().av_packet_rescale_ts)
#define av_packet_unref (::pvx::media::ffmpeg::functions().av_packet_unref)
#define av_read_frame (::pvx::media::ffmpeg::functions().av_read_frame)
#define av_rescale_q (::pvx::media::ffmpeg::functions().av_rescale_q)
#define av_sample_fmt_is_planar (::pvx::media::ffmpeg::functions().av_sample_fmt_is_planar)
#define av_seek_frame (::pvx::media::ffmpeg::functions().av_seek_frame)
// Inline helpers in FFmpeg's headers, such as the one behind av_err2str, were parsed before this
// line and call the linked av_strerror instead of the table's. Code that wants an error text has
// to call av_strerror itself to stay on the loaded library.
#define av_strerror (::pvx::media::ffmpeg::functions().av_strerror)
#define av_write_trailer (::pvx::media::ffmpeg::functions().av_write_trailer)
#define avcodec_alloc_context3 (::pvx::media::ffmpeg::functions().avcodec_alloc_context3)
#define avcodec_find_decoder (::pvx::media::ffmpeg::functions().avcodec_find_decoder)
#define avcodec_find_encoder (::pvx::media::ffmpeg::functions().avcodec_find_encoder)
#define avcodec_find_encoder_by_name (::pvx::media::ffmpeg::functions().avcodec_find_encoder_by_name)
// A decoder still holds data from the old position after a seek, so it has to be flushed before it
// is given packets from the new one.
#define avcodec_flush_buffers (::pvx::media::ffmpeg::functions().avcodec_flush_buffers)
#define avcodec_free_context (::pvx::media::ffmpeg::functions().avcodec_free_context)
#define avcodec_get_name (::pvx::media::ffmpeg::functions().avcodec_get_name)
// Parameters are copied into a decoder's context before it is opened; an encoder's are copied out
// to its stream after, since opening may fill in values such as the frame size and extra data.
#define avcodec_open2 (::pvx::media::ffmpeg::functions().avcodec_open2)
#define avcodec_parameters_copy (::pvx::media::ffmpeg::functions().avcodec_parameters_copy)
#define avcodec_parameters_from_context (::pvx::media::ffmpeg::functions().avcodec_parameters_from_context)
#define avcodec_parameters_to_context (::pvx::media::ffmpeg::functions().avcodec_parameters_to_context)
// One packet may yield no frame or several, so frames are received until AVERROR(EAGAIN) or
// AVERROR_EOF. Sending a null packet starts the drain that brings out the last delayed frames.
#define avcodec_receive_frame (::pvx::media::ffmpeg::functions().avcodec_receive_frame)
#define avcodec_receive_packet (::pvx::media::ffmpeg::functions().avcodec_receive_packet)
#define avcodec_send_frame (::pvx::media::ffmpeg::functions().avcodec_send_frame)
#define avcodec_send_packet (::pvx::media::ffmpeg::functions().avcodec_send_packet)
#define avfilter_get_by_name (::pvx::media::ffmpeg::functions().avfilter_get_by_name)
#define avfilter_graph_alloc (::pvx::media::ffmpeg::functions().avfilter_graph_alloc)
#define avfilter_graph_config (::pvx::media::ffmpeg::functions().avfilter_graph_config)
#define avfilter_graph_create_filter (::pvx::media::ffmpeg::functions().avfilter_graph_create_filter)
#define avfilter_graph_free (::pvx::media::ffmpeg::functions().avfilter_graph_free)
// Filters are created and linked first, and avfilter_graph_config comes last, before any frame is
// pushed. The graph owns its filters, so avfilter_graph_free releases them as well.
#define avfilter_link (::pvx::media::ffmpeg::functions().avfilter_link)
#define avformat_alloc_context (::pvx::media::ffmpeg::functions().avformat_alloc_context)
#define avformat_alloc_output_context2 (::pvx::media::ffmpeg::functions().avformat_alloc_output_context2)
// For a context opened for reading; it also closes the input and clears the caller's pointer.
// avformat_free_context takes the plain pointer, which stays dangling after the call.
#define avformat_close_input (::pvx::media::ffmpeg::functions().avformat_close_input)
#define avformat_find_stream_info (::pvx::media::ffmpeg::functions().avformat_find_stream_info)
#define avformat_free_context (::pvx::media::ffmpeg::functions().avformat_free_context)
#define avformat_new_stream (::pvx::media::ffmpeg::functions().avformat_new_stream)
// On failure a context passed in is freed and the pointer set to null, so the caller must not free
// it again.
#define avformat_open_input (::pvx::media::ffmpeg::functions().avformat_open_input)
// May change a stream's time base, so packet times have to be scaled to the value the stream has
// after this call, not the one requested before it.
#define avformat_write_header (::pvx::media::ffmpeg::functions().avformat_write_header)
#define avio_closep (::pvx::media::ffmpeg::functions().avio_closep)
#define avio_open (::pvx::media::ffmpeg::functions().avio_open)
#define swr_alloc_set_opts2 (::pvx::media::ffmpeg::functions().swr_alloc_set_opts2)
// Counts are samples per channel on both sides. A null input drains what the resampler still
// holds, which would otherwise be missing from the end of the sound.
#define swr_convert (::pvx::media::ffmpeg::functions().swr_convert)
#define swr_free (::pvx::media::ffmpeg::functions().swr_free)
#define swr_get_out_samples (::pvx::media::ffmpeg::functions().swr_get_out_samples)
// Needed after swr_alloc_set_opts2, which only stores the settings.
#define swr_init (::pvx::media::ffmpeg::functions().swr_init)
#endif
