// Feeds arbitrary bytes to the metafile renderer.
//
//   LSAN_OPTIONS=suppressions=fuzz/metafile/lsan.supp fuzz_metafile CORPUS_DIR SEED_DIR
//
// The first byte chooses how the rest is read: bit 0 clear for WMF, set for
// EMF; bits 1..4 the WMF mapping mode given as from RTF (0 = none). The
// picture is drawn at a small fixed size, so that each input runs quickly.
// seeds.py makes seeds from the WMF and EMF pictures of RTF files.
// Runs with a QGuiApplication on the offscreen platform, so text is drawn.

#include "metafile/metafile.h"

#include <QGuiApplication>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::uint8_t selector = data[0];
    const QByteArrayView bytes(reinterpret_cast<const char*>(data + 1),
                               static_cast<qsizetype>(size - 1));
    const metafile::Kind kind = (selector & 1) ? metafile::Kind::Emf : metafile::Kind::Wmf;
    const metafile::WmfFrame frame{(selector >> 1) & 0xF, QSize(2000, 1500)};
    (void)metafile::render(bytes, kind, QSize(64, 48), frame);
    return 0;
}
