// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// An add dialog over a fake camera, a fake decoder, a fake dashboard and a clock that stands still.

#include "fakeadddialoghost.h"
#include "fakeframesource.h"
#include "fakeqrdecoder.h"
#include "faketimekeeper.h"
#include "vault/add/adddialog.h"

#include <memory>

namespace testsupport {

inline const QString exampleUri =
    QStringLiteral("otpauth://totp/Example:alice@example.com?secret=JBSWY3DPEHPK3PXPJBSWY3DPEHPK3PXP&issuer=Example");

struct AddDialogFixture
{
    FakeTimekeeper clock{0};
    FakeAddDialogHost host;
    std::shared_ptr<FakeQrDecoder> decoder = std::make_shared<FakeQrDecoder>();
    int decoderLoads = 0;
    vault::QrDecoderLoader decoders{[this] {
        ++decoderLoads;
        // The loader owns what it makes; the test keeps its own handle on the same decoder.
        return std::unique_ptr<vault::QrDecoder>(new SharedDecoder(decoder));
    }};
    FakeFrameSource *camera = nullptr;
    std::unique_ptr<vault::AddDialog> dialog;

    AddDialogFixture()
    {
        auto source = std::make_unique<FakeFrameSource>();
        camera = source.get();
        dialog = std::make_unique<vault::AddDialog>(host, std::move(source), decoders, clock);
    }

private:
    struct SharedDecoder final : vault::QrDecoder
    {
        explicit SharedDecoder(std::shared_ptr<FakeQrDecoder> inner) : inner(std::move(inner)) {}
        std::optional<QString> decode(const QImage &image) const override { return inner->decode(image); }
        std::shared_ptr<FakeQrDecoder> inner;
    };
};

} // namespace testsupport
