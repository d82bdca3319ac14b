// Draws every picture of the artwork at a pixel ratio of 1, the icon at each
// of its sides, into the set the program shows them from
// (platform/widgets/drawnpictures.h):
//   vidoria-draw-artwork OUT
#include "platform/widgets/drawnpictures.h"
#include "platform/widgets/skindrawing.h"

#include <QDir>
#include <QGuiApplication>
#include <QSaveFile>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

using DrawnPictureSet::Entry;
using DrawnPictureSet::Header;

// Pairs the table entry a picture gets in the output with its drawn pixels; the entry's offset
// stays zero until every picture is drawn and the layout is known.
struct Drawn
{
    Entry entry;
    QImage image;
};

// Rounds up to the next multiple of kAlignment: with an alignment of 16, an offset of 17 would
// become (17 + 15) / 16 * 16 = 32, and 32 stays 32.
quint64 aligned(quint64 offset)
{
    const quint64 a = DrawnPictureSet::kAlignment;
    return (offset + a - 1) / a * a;
}

// Reads each scan line as QRgb values, so it relies on 32-bit pixels, and stops at the first pixel
// whose alpha is below 255.
bool isOpaque(const QImage &image)
{
    for (int y = 0; y < image.height(); ++y) {
        const auto *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 255)
                return false;
    }
    return true;
}

// Returns 1 so that main can hand a failure straight back as its exit status.
int fail(const char *what, const QString &detail)
{
    std::fprintf(stderr, "vidoria-draw-artwork: %s %s\n", what, qPrintable(detail));
    return 1;
}

} // namespace

int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() != 2) {
        std::fprintf(stderr, "usage: vidoria-draw-artwork OUT\n");
        return 2;
    }

    std::vector<Drawn> set;
    const QStringList files =
        QDir(QStringLiteral(":/artwork")).entryList({QStringLiteral("*.svg")}, QDir::Files, QDir::Name);
    for (const QString &file : files) {
        // Drops the ".svg" suffix; the bare name is both the drawing's name and the key stored in
        // the entry.
        const QString name = file.chopped(4);
        const QByteArray key = name.toUtf8();
        // The key must be shorter than kNameBytes so that the zeroed name field keeps at least one
        // trailing zero byte after the copy.
        if (key.size() >= DrawnPictureSet::kNameBytes)
            return fail("name too long:", name);
        const SkinDrawing drawing(name);
        if (!drawing.IsValid())
            return fail("cannot read", file);
        std::vector<QSize> sizes;
        // Only the icon is drawn at several square sides; each other picture is drawn once, at its
        // drawing's own size.
        if (name == QLatin1String(kSkinIconName)) {
            for (const int side : kSkinIconSides)
                sizes.emplace_back(side, side);
        } else {
            sizes.push_back(drawing.Size());
        }
        for (const QSize &pixels : sizes) {
            Drawn drawn{};
            drawn.image = drawing.Draw(pixels);
            if (drawn.image.isNull())
                return fail("cannot draw", file);
            // As the toolkit takes an opaque picture: the same pixels, told opaque.
            if (isOpaque(drawn.image))
                drawn.image.reinterpretAsFormat(QImage::Format_RGB32);
            std::memcpy(drawn.entry.name, key.constData(), size_t(key.size()));
            // The drawing's own size is kept beside the drawn size; the two differ for the icon's
            // sides.
            drawn.entry.drawingWidth = quint32(drawing.Size().width());
            drawn.entry.drawingHeight = quint32(drawing.Size().height());
            drawn.entry.width = quint32(pixels.width());
            drawn.entry.height = quint32(pixels.height());
            drawn.entry.format = quint32(drawn.image.format());
            set.push_back(std::move(drawn));
        }
    }

    Header header{};
    std::memcpy(header.magic, DrawnPictureSet::kMagic, sizeof header.magic);
    header.count = quint32(set.size());
    // The first pixel block starts after the header and the whole table, rounded up to the
    // alignment.
    quint64 offset = aligned(sizeof header + set.size() * sizeof(Entry));
    for (Drawn &drawn : set) {
        drawn.entry.offset = offset;
        // Each block holds 4 bytes a pixel with no row padding, so a 24 x 37 picture takes 3552
        // bytes before rounding.
        offset = aligned(offset + quint64(drawn.image.width()) * 4 * quint64(drawn.image.height()));
    }

    // The buffer starts zeroed, so the gaps left by alignment are zero.
    QByteArray bytes(qsizetype(offset), '\0');
    std::memcpy(bytes.data(), &header, sizeof header);
    for (size_t i = 0; i < set.size(); ++i) {
        const Drawn &drawn = set[i];
        std::memcpy(bytes.data() + sizeof header + i * sizeof(Entry), &drawn.entry, sizeof(Entry));
        const qsizetype rowBytes = qsizetype(drawn.image.width()) * 4;
        for (int y = 0; y < drawn.image.height(); ++y)
            std::memcpy(bytes.data() + drawn.entry.offset + quint64(y) * quint64(rowBytes),
                        drawn.image.constScanLine(y), size_t(rowBytes));
    }
    // QSaveFile replaces OUT only when commit succeeds, so a failed run leaves any earlier file in
    // place.
    QSaveFile out(args[1]);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) != bytes.size() || !out.commit())
        return fail("cannot write", args[1]);
    return 0;
}
