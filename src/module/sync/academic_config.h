#pragma once
// The company's academic web service: the `GN_WEBSE` row with `TIP_SERV` "D". The three
// texts are handed to the academic-system library as they are (already trimmed by the
// configuration read); what they mean is the library's business.
#include <string>

namespace zd::module {

struct AcademicConfig {
    std::string url;         // `WES_URLU` (`gStUrlu`)
    std::string service;     // `WES_SERV` (`gStServ`)
    std::string credential;  // `WES_PEUR` (`gStPeur`); never shown or logged
};

}  // namespace zd::module
