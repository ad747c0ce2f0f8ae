// SPDX-License-Identifier: GPL-3.0-or-later
#include "vault/add/protowire.h"

namespace vault {

namespace {

// The wire types of the protocol-buffers encoding.
enum WireType { varintType = 0, fixed64Type = 1, bytesType = 2, fixed32Type = 5 };

} // namespace

// Walks a protocol-buffers message one field per call, with m_at as the cursor that the helpers
// move forward. Each call reads a key, splits it into field number and wire type, then reads or
// skips the value. A failure is final: later calls return nothing, so callers check failed() after
// their loop to tell the end of the message from a malformed one.
std::optional<ProtoWire::Field> ProtoWire::next()
{
    if (m_failed || m_at >= m_message.size())
        return std::nullopt;
    const std::optional<quint64> key = varint();
    // Field numbers are at least 1 and at most 2^29 - 1.
    if (!key || (*key >> 3) == 0 || (*key >> 3) > 0x1fffffff) {
        m_failed = true;
        return std::nullopt;
    }
    Field field;
    field.number = int(*key >> 3);
    // The low three bits are the wire type and the rest the number: key 0x12 is field 2 of type 2,
    // bytes.
    switch (int(*key & 7)) {
    case varintType:
        if (const auto value = varint()) {
            field.kind = Kind::Varint;
            field.varint = *value;
            return field;
        }
        break;
    case bytesType:
        // The length is compared as unsigned before it is narrowed, so a huge one cannot turn
        // negative and pass.
        if (const auto size = varint(); size && *size <= quint64(m_message.size() - m_at)) {
            field.kind = Kind::Bytes;
            field.bytes = m_message.mid(m_at, qsizetype(*size));
            m_at += qsizetype(*size);
            return field;
        }
        break;
    case fixed64Type:
        // The kind stays Other, so callers that test the kind pass over this field.
        if (skip(8))
            return field;
        break;
    case fixed32Type:
        if (skip(4))
            return field;
        break;
    default:
        break;
    }
    m_failed = true;
    return std::nullopt;
}

std::optional<quint64> ProtoWire::varint()
{
    quint64 value = 0;
    // Seven bits per byte, lowest first: 0xAC 0x02 gives 44 + 2 * 128 = 300. A varint that is
    // unfinished after ten bytes, or at the end of the message, yields nothing.
    for (int shift = 0; shift < 64 && m_at < m_message.size(); shift += 7) {
        const quint8 byte = quint8(m_message.at(m_at++));
        value |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return value;
    }
    return std::nullopt;
}

bool ProtoWire::skip(qsizetype size)
{
    if (m_message.size() - m_at < size)
        return false;
    m_at += size;
    return true;
}

} // namespace vault
