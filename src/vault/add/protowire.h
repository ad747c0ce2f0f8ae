// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>

#include <optional>

namespace vault {

/// @brief Reads the fields of one protocol-buffers message from its wire bytes, in the order they come.
///
/// Only what a message of scalars, strings, bytes and nested messages needs: varints and length-delimited
/// fields; fixed 32- and 64-bit fields are read and skipped. Every length is checked against what is left, so
/// no read goes past the end, and a malformed message ends the reading with `failed()` set.
///
/// Not libprotobuf: for one message of a handful of fields it would bring a protoc step into the build, code
/// generated from a schema we would have to keep, and a runtime library of several megabytes that nothing else
/// in the client uses, while the generated parser still accepts what our checks must refuse. This reader is
/// small enough to read in full and is fuzzed with the export code reader.
class ProtoWire
{
public:
    enum class Kind { Varint, Bytes, Other };

    struct Field
    {
        int number = 0;
        Kind kind = Kind::Other;
        quint64 varint = 0; ///< the value of a varint field
        QByteArray bytes;   ///< the content of a length-delimited field (a string, bytes or a nested message)
    };

    explicit ProtoWire(QByteArray message) : m_message(std::move(message)) {}

    /// @brief The next field, or nothing at the end of the message or at the first malformed byte.
    std::optional<Field> next();
    bool failed() const { return m_failed; }

private:
    std::optional<quint64> varint();
    bool skip(qsizetype size);

    QByteArray m_message;
    qsizetype m_at = 0;
    bool m_failed = false;
};

} // namespace vault
