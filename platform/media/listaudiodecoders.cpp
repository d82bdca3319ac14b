// Run when the build is configured: prints the codec ids of the audio
// decoders in the FFmpeg libraries the build is made against, comma-separated.
extern "C" {
#include <libavcodec/avcodec.h>
}

#include <cstdio>

int main()
{
    void *iterator = nullptr;
    const char *separator = "";
    while (const AVCodec *codec = av_codec_iterate(&iterator)) {
        if (av_codec_is_decoder(codec) && codec->type == AVMEDIA_TYPE_AUDIO) {
            std::printf("%s%d", separator, int(codec->id));
            separator = ", ";
        }
    }
    std::printf("\n");
    return 0;
}
