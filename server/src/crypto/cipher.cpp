// SPDX-License-Identifier: GPL-3.0-or-later
#include "crypto/cipher.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <memory>
#include <stdexcept>

namespace vaultserver {

namespace {

// Seals and opens values with one fixed layout: the version at byte 0, the nonce at 1, the
// ciphertext at 13 and the tag in the last 16 bytes. Sealing and opening both derive their offsets
// from these constants, so changing one makes stored blobs unreadable. Each call works in its own
// context and shares only the fetched cipher and the unchanging key.
constexpr char formatVersion = 1;
constexpr int nonceSize = 12;
constexpr int tagSize = 16;
// 29 bytes: the size of a sealed empty text, and so the least that can be opened.
constexpr std::size_t overhead = 1 + nonceSize + tagSize;

using ContextPtr = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

ContextPtr newContext()
{
    ContextPtr context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    if (!context)
        throw std::runtime_error("no memory for a cipher context");
    return context;
}

// Fetched once: naming the cipher on every call looks it up again under the library's locks, which cost
// more than opening a setup key itself.
const EVP_CIPHER *aes256gcm()
{
    static const std::unique_ptr<EVP_CIPHER, decltype(&EVP_CIPHER_free)> cipher(
        EVP_CIPHER_fetch(nullptr, "AES-256-GCM", nullptr), &EVP_CIPHER_free);
    // A failed fetch stays in the static as null, so later calls throw as well.
    if (!cipher)
        throw std::runtime_error("AES-256-GCM is unavailable");
    return cipher.get();
}

const unsigned char *bytes(std::string_view text)
{
    return reinterpret_cast<const unsigned char *>(text.data());
}

unsigned char *bytes(std::string &text)
{
    return reinterpret_cast<unsigned char *>(text.data());
}

} // namespace

Cipher::Cipher(std::string key) : m_key(std::move(key))
{
    // OpenSSL takes the key as a bare pointer and reads 32 bytes, so a shorter one would be read
    // past its end.
    if (m_key.size() != keySize)
        throw std::invalid_argument("an AES-256 key has 32 bytes");
}

Cipher::~Cipher()
{
    // A plain memset just before the memory is released could be optimised away; this call is not.
    OPENSSL_cleanse(m_key.data(), m_key.size());
}

std::string Cipher::seal(std::string_view plaintext, std::string_view context) const
{
    // Sized in full at once, because the pointers below would dangle if the string grew.
    std::string sealed(overhead + plaintext.size(), '\0');
    sealed[0] = formatVersion;
    unsigned char *nonce = bytes(sealed) + 1;
    unsigned char *body = nonce + nonceSize;
    unsigned char *tag = body + plaintext.size();
    // GCM loses both secrecy and authenticity when a nonce repeats under one key, so a failed draw
    // must stop the sealing.
    if (RAND_bytes(nonce, nonceSize) != 1)
        throw std::runtime_error("the random generator failed");

    const ContextPtr ctx = newContext();
    int length = 0;
    // The order matters: key and nonce, then the context as associated data (null output), then
    // the text. The tag exists only after the final step.
    const bool sealedOk =
        EVP_EncryptInit_ex(ctx.get(), aes256gcm(), nullptr, bytes(m_key), nonce) == 1 &&
        EVP_EncryptUpdate(ctx.get(), nullptr, &length, bytes(context), static_cast<int>(context.size())) == 1 &&
        EVP_EncryptUpdate(ctx.get(), body, &length, bytes(plaintext), static_cast<int>(plaintext.size())) == 1 &&
        EVP_EncryptFinal_ex(ctx.get(), body + length, &length) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_GET_TAG, tagSize, tag) == 1;
    if (!sealedOk)
        throw std::runtime_error("AES-256-GCM encryption failed");
    return sealed;
}

std::optional<std::string> Cipher::open(std::string_view sealed, std::string_view context) const
{
    // The size is tested first: an empty blob has no version byte, and the subtraction below would
    // wrap.
    if (sealed.size() < overhead || sealed[0] != formatVersion)
        return std::nullopt;
    const unsigned char *nonce = bytes(sealed) + 1;
    const unsigned char *body = nonce + nonceSize;
    const std::size_t bodySize = sealed.size() - overhead;
    std::string tag(sealed.substr(sealed.size() - tagSize));

    std::string plaintext(bodySize, '\0');
    const ContextPtr ctx = newContext();
    int length = 0;
    // The final step compares the tag, so the tag must be set before it; until it succeeds the
    // plaintext is unauthenticated.
    const bool openedOk =
        EVP_DecryptInit_ex(ctx.get(), aes256gcm(), nullptr, bytes(m_key), nonce) == 1 &&
        EVP_DecryptUpdate(ctx.get(), nullptr, &length, bytes(context), static_cast<int>(context.size())) == 1 &&
        EVP_DecryptUpdate(ctx.get(), bytes(plaintext), &length, body, static_cast<int>(bodySize)) == 1 &&
        EVP_CIPHER_CTX_ctrl(ctx.get(), EVP_CTRL_GCM_SET_TAG, tagSize, tag.data()) == 1 &&
        EVP_DecryptFinal_ex(ctx.get(), bytes(plaintext) + length, &length) == 1;
    if (!openedOk) {
        // Decryption has already written bytes here, and they must not linger when the tag does
        // not match.
        OPENSSL_cleanse(plaintext.data(), plaintext.size());
        return std::nullopt;
    }
    return plaintext;
}

} // namespace vaultserver
