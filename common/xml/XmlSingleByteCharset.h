#pragma once

namespace common {

/// Byte-to-character tables of single-byte character sets (windows-1252, ISO-8859-15,
/// KOI8-R, ...) from ICU, for documents that declare an encoding the XML reader does not
/// know itself.
class XmlSingleByteCharset {
public:
    /// Fills table with the code point of each byte, -1 for a byte the charset leaves
    /// undefined. False when the name is unknown or the charset is not single-byte.
    static bool fillTable(const char* name, int (&table)[256]);
};

} // namespace common
