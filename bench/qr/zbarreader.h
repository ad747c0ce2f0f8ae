// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QString>

#include <memory>
#include <optional>

namespace bench {

/// @brief zbar's QR reader on grey pixels, as the reference the benchmark measures against.
///
/// Its header stays out of this one: ZXing's headers define a macro that breaks it.
class ZbarReader
{
public:
    ZbarReader();
    ~ZbarReader();

    std::optional<QString> decode(const QImage &image) const;

private:
    struct Scanner;
    std::unique_ptr<Scanner> m_scanner;
};

} // namespace bench
