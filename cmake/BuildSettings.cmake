# Addresses and texts that differ between builds of the product; they land in one generated header.
set(VELMORA_WEB_SITE "https://velmora.example.org/" CACHE STRING "The product's own web site")
set(VELMORA_SUPPORT_EMAIL "support@velmora.example.org" CACHE STRING "The technical support e-mail address")
set(VELMORA_IPOD_SITE "https://www.apple.com/ipod/" CACHE STRING "Apple's iPod product page")
set(VELMORA_ITUNES_SITE "https://www.apple.com/itunes/" CACHE STRING "Apple's iTunes product page")
set(VELMORA_ABOUT_DISCLAIMER
    "Warning: this computer program is protected by copyright law and international treaties."
    CACHE STRING "The disclaimer shown in the About box")
set(VELMORA_ABOUT_RELEASE_DATE "03/01/2005" CACHE STRING "The release date as the About box shows it")

configure_file(${CMAKE_SOURCE_DIR}/src/platform/buildsettings.h.in
               ${CMAKE_BINARY_DIR}/generated/buildsettings.h @ONLY)
