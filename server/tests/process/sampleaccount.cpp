// SPDX-License-Identifier: GPL-3.0-or-later
#include "sampleaccount.h"

#include <nlohmann/json.hpp>

// Builds the JSON text with every field but the name fixed, so requests made from it differ only
// in that name.
std::string sampleAccount(const std::string &name)
{
    return nlohmann::json{{"name", name},       {"login", "octocat"}, {"secret", "JBFHX9CSUMMI2IFV"},
                          {"category", "Work"}, {"type", "totp"},     {"algorithm", "SHA1"},
                          {"digits", 6},        {"period", 30}}
        .dump();
}
