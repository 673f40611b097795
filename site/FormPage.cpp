// SPDX-FileCopyrightText: 2026 The Kelvora developers
// SPDX-License-Identifier: MIT

// Writes the site's index.html: the page's template with the main form's
// markup (components/web/FormHtml.h) made from its stored layout in place of
// the template's line "@KELVORA_FORM@". Run by the build under node.
//
//   FormPage TEMPLATE LAYOUT OUTPUT
#include <cstdio>
#include <exception>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>

#include "components/core/FormLayout.h"
#include "components/web/FormHtml.h"

namespace {

std::string ReadFile(const char* path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error(std::string("cannot read ") + path);
    }
    return { std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: FormPage TEMPLATE LAYOUT OUTPUT\n");
        return 2;
    }
    try {
        std::string page = ReadFile(argv[1]);
        const std::string marker = "@KELVORA_FORM@";
        const auto at = page.find(marker);
        if (at == std::string::npos || page.find(marker, at + 1) != std::string::npos) {
            throw std::runtime_error(std::string(argv[1]) + " must hold " + marker + " once");
        }
        const auto layout = kelvora::layout::ParseFormLayout(ReadFile(argv[2]));
        page.replace(at, marker.size(), kelvora::web::FormHtml(layout));
        std::ofstream out(argv[3], std::ios::binary);
        out << page;
        out.close();
        if (!out) {
            throw std::runtime_error(std::string("cannot write ") + argv[3]);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "FormPage: %s\n", error.what());
        return 1;
    }
    return 0;
}
