#pragma once
// Version resources of our binaries: a marked text block, "FileVersion=<version>", that
// VCL_VERSION_RESOURCE places in the binary and ReadFileVersion finds again in the file.
#include <QString>

#define VCL_VERSION_RESOURCE(version)                                                                                  \
    [[gnu::used, gnu::retain]] static const char vclVersionResource[] = "\x7FVERSIONINFO\x7F"                          \
                                                                        "FileVersion=" version;

namespace vcl {

// The "FileVersion" text of the file's version resource; empty when the file has none.
QString ReadFileVersion(const QString& fileName);

}  // namespace vcl
