// SPDX-License-Identifier: GPL-3.0-or-later
// bench_qr_decoding: how fast and how often the client's QR decoder reads codes, beside zbar.
//
// 1. Decode time (median and 95th percentile) of a 1280 × 720 camera-like frame with a code, of the same frame
//    without one (what most scan attempts see), both as the camera loop decodes them and with every retry, and
//    of a 2200 px image; and the share of a core that a scan of frames without a code takes.
// 2. Success on a generated corpus of codes in camera-like frames, per kind of damage, as the camera loop
//    decodes them and with every retry.
// 3. Reading a 4000 × 3000 JPEG photo: whole, and at scanning size as an import does.

#include "qrpictures.h"
#include "vault/qr/qrimagefile.h"
#include "vault/qr/zxingqrdecoder.h"
#include "zbarreader.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImageReader>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <numeric>
#include <vector>

using namespace testsupport;

namespace {

using Decode = std::function<std::optional<QString>(const QImage &)>;

// The camera loop's pause from the end of one attempt to the start of the next (scanInterval in adddialog.cpp).
constexpr double scanPauseMs = 250;

struct Timing
{
    double median;
    double p95;
    double mean;
};

Timing timeIt(const std::function<void()> &work, int runs)
{
    std::vector<double> millis;
    for (int i = 0; i < runs; ++i) {
        QElapsedTimer clock;
        clock.start();
        work();
        millis.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(millis.begin(), millis.end());
    return {millis[millis.size() / 2], millis[std::min(millis.size() - 1, size_t(millis.size() * 0.95))],
            std::accumulate(millis.begin(), millis.end(), 0.0) / runs};
}

QString setupUri(QRandomGenerator &random)
{
    static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    QString secret;
    for (int i = 0; i < 32; ++i)
        secret.append(QLatin1Char(alphabet[random.bounded(32)]));
    return QStringLiteral("otpauth://totp/Example:user%1@example.com?secret=%2&issuer=Example")
        .arg(random.bounded(100000))
        .arg(secret);
}

QTransform centred(const QImage &code, QSize canvas, double degrees)
{
    QTransform transform;
    transform.translate(canvas.width() / 2.0, canvas.height() / 2.0);
    transform.rotate(degrees);
    transform.translate(-code.width() / 2.0, -code.height() / 2.0);
    return transform;
}

/// A code seen at an angle: its far edge shrunk by `squeeze` of its width.
QTransform tilted(const QImage &code, QSize canvas, double squeeze)
{
    const double w = code.width();
    const double h = code.height();
    QTransform transform;
    QTransform::quadToQuad(QPolygonF({{0, 0}, {w, 0}, {w, h}, {0, h}}),
                           QPolygonF({{w * squeeze, 0}, {w * (1 - squeeze), 0}, {w, h}, {0, h}}), transform);
    return transform * QTransform::fromTranslate((canvas.width() - w) / 2, (canvas.height() - h) / 2);
}

struct Damage
{
    const char *name;
    std::function<QImage(const QImage &code, QRandomGenerator &random)> apply;
};

const QSize frameSize(1280, 720);

std::vector<Damage> damages()
{
    return {
        {"blur",
         [](const QImage &code, QRandomGenerator &random) {
             return blurred(onNoisyGround(code, frameSize, centred(code, frameSize, 0), random.generate()),
                            2 + random.bounded(3));
         }},
        {"rotation",
         [](const QImage &code, QRandomGenerator &random) {
             return onNoisyGround(code, frameSize, centred(code, frameSize, 10 + random.bounded(35)),
                                  random.generate());
         }},
        {"perspective",
         [](const QImage &code, QRandomGenerator &random) {
             return onNoisyGround(code, frameSize, tilted(code, frameSize, 0.1 + random.bounded(0.2)),
                                  random.generate());
         }},
        {"JPEG artefacts",
         [](const QImage &code, QRandomGenerator &random) {
             return jpegRoundTrip(onNoisyGround(code, frameSize, centred(code, frameSize, 3), random.generate()),
                                  3 + random.bounded(10));
         }},
        {"low contrast",
         [](const QImage &code, QRandomGenerator &random) {
             const int dark = 105 + random.bounded(25);
             return onNoisyGround(lowContrast(code, dark, dark + 25 + random.bounded(20)), frameSize,
                                  centred(code, frameSize, 4), random.generate());
         }},
        {"inverted",
         [](const QImage &code, QRandomGenerator &random) {
             return blurred(onNoisyGround(inverted(code), frameSize, centred(code, frameSize, random.bounded(20)),
                                          random.generate()),
                            1);
         }},
        {"salt and pepper",
         [](const QImage &code, QRandomGenerator &random) {
             return saltAndPepper(onNoisyGround(code, frameSize, centred(code, frameSize, 2), random.generate()),
                                  0.03 + random.bounded(0.06), random.generate());
         }},
    };
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const vault::ZxingQrDecoder zxing;
    const bench::ZbarReader zbar;
    const Decode ours = [&](const QImage &image) { return zxing.decodeFrame(image); };
    const Decode everyRetry = [&](const QImage &image) { return zxing.decode(image); };
    const Decode reference = [&](const QImage &image) { return zbar.decode(image); };
    QRandomGenerator random(20261215);

    std::printf("QR decoding: the client's decoder (ZXing-cpp on grey; then inverse, stretched, 3x3 median, for a "
                "camera frame a quick search first, the rest only where a finder pattern shows) beside zbar\n\n");
    std::printf("%-34s %18s %18s %18s\n", "decode time, ms (median / p95)", "client", "every retry", "zbar");
    const QString uri = setupUri(random);
    const QImage withCode = photoLike(qrCode(uri, 6), frameSize, 6, 1);
    const QImage large = photoLike(qrCode(uri, 20), QSize(2200, 1650), -4, 3);
    // Frames without a code differ in whether their speckle passes for finder patterns, so each run takes the
    // next of many.
    std::vector<QImage> withoutCode;
    for (quint32 seed = 1; seed <= 60; ++seed)
        withoutCode.push_back(onNoisyGround(QImage(), frameSize, QTransform(), seed));
    const auto timeBlank = [&](const Decode &decode) {
        size_t next = 0;
        return timeIt([&] { decode(withoutCode[next++ % withoutCode.size()]); }, int(withoutCode.size()));
    };
    const auto foundInBlank = [&](const Decode &decode) { return decode(withoutCode.front()).has_value(); };
    const auto row = [](const char *name, Timing a, bool aMissed, Timing r, bool rMissed, Timing b, bool bMissed) {
        std::printf("%-34s %7.1f / %6.1f%s %7.1f / %6.1f%s %7.1f / %6.1f%s\n", name, a.median, a.p95,
                    aMissed ? "!" : " ", r.median, r.p95, rMissed ? "!" : " ", b.median, b.p95, bMissed ? "!" : " ");
    };
    const struct
    {
        const char *name;
        const QImage &image;
        int runs;
        Decode client;
    } timed[] = {{"1280 x 720 frame with a code", withCode, 60, ours},
                 {"2200 x 1650 image with a code", large, 20, everyRetry}};
    for (const auto &entry : timed) {
        row(entry.name, timeIt([&] { entry.client(entry.image); }, entry.runs), entry.client(entry.image) != uri,
            timeIt([&] { everyRetry(entry.image); }, entry.runs), everyRetry(entry.image) != uri,
            timeIt([&] { reference(entry.image); }, entry.runs), reference(entry.image) != uri);
    }
    const Timing noCode = timeBlank(ours);
    const Timing noCodeReference = timeBlank(reference);
    row("1280 x 720 frames without a code", noCode, foundInBlank(ours), timeBlank(everyRetry), foundInBlank(everyRetry),
        noCodeReference, foundInBlank(reference));
    std::printf("(! = the code was missed, or one was found where there is none)\n\n");

    // Computed, not run: a decode on a pool thread, then the loop's pause, so the share of one core is the mean
    // decode's time over the whole cycle, for 60 s as for any stretch of such frames.
    const auto coreShare = [](double decodeMs) { return 100.0 * decodeMs / (decodeMs + scanPauseMs); };
    std::printf("a 60 s scan of frames without a code: %.0f attempts, %.1f %% of a core (zbar: %.1f %%)\n\n",
                60'000 / (noCode.mean + scanPauseMs), coreShare(noCode.mean), coreShare(noCodeReference.mean));

    constexpr int perDamage = 24;
    std::printf("success on %d codes per kind of damage, in 1280 x 720 frames\n", perDamage);
    std::printf("%-18s %8s %12s %8s\n", "damage", "client", "every retry", "zbar");
    int oursTotal = 0;
    int retryTotal = 0;
    int zbarTotal = 0;
    int total = 0;
    for (const Damage &damage : damages()) {
        int oursFound = 0;
        int retryFound = 0;
        int zbarFound = 0;
        for (int i = 0; i < perDamage; ++i) {
            const QString text = setupUri(random);
            const QImage frame = damage.apply(qrCode(text, 4 + random.bounded(4)), random);
            oursFound += ours(frame) == text;
            retryFound += everyRetry(frame) == text;
            zbarFound += reference(frame) == text;
        }
        std::printf("%-18s %5d/%d %9d/%d %5d/%d\n", damage.name, oursFound, perDamage, retryFound, perDamage, zbarFound,
                    perDamage);
        oursTotal += oursFound;
        retryTotal += retryFound;
        zbarTotal += zbarFound;
        total += perDamage;
    }
    std::printf("%-18s %5.0f %%  %9.0f %%  %5.0f %%\n\n", "overall", 100.0 * oursTotal / total,
                100.0 * retryTotal / total, 100.0 * zbarTotal / total);

    QTemporaryDir dir;
    const QString photo = dir.filePath(QStringLiteral("photo.jpg"));
    photoLike(qrCode(uri, 40), QSize(4000, 3000), 3, 4).save(photo, "JPEG", 90);
    const Timing whole = timeIt([&] { QImageReader(photo).read(); }, 8);
    const Timing scanning = timeIt([&] { vault::QrImageFile::read(photo); }, 8);
    std::printf("reading a 4000 x 3000 JPEG, ms (median / p95)\n");
    std::printf("%-34s %7.1f / %6.1f\n", "whole image", whole.median, whole.p95);
    std::printf("%-34s %7.1f / %6.1f\n", "as imported (checks, 2200 px)", scanning.median, scanning.p95);

    std::printf("FIGURE\tframe without a code, median\t%.1f\tms\t%.1f\t≤ 10 ms\n", noCode.median,
                noCodeReference.median);
    std::printf("FIGURE\tscan of frames without a code, CPU\t%.1f\t%% of a core\t%.1f\treport\n",
                coreShare(noCode.mean), coreShare(noCodeReference.mean));
    std::printf("FIGURE\tcodes found in damaged camera frames\t%.0f\t%%\t%.0f\tno drop from every retry\n",
                100.0 * oursTotal / total, 100.0 * retryTotal / total);
    return 0;
}
