// The PC² protocol, its ICPC validator interface: PROGRAM input output answer result_file. The
// verdict goes to result_file as XML, outcome "accepted" or "wrong answer" (a presentation
// error and partial credit included, since the interface has no other), the message escaped
// for XML; the exit status is 0, and a check failure writes no result and exits with its own
// status, which PC² reports as the validator's error. Portable C++ over the platform layer.
#include "checklib/console.h"
#include "checklib/platform.h"
#include "checklib/protocol.h"

namespace checklib {
namespace detail {

CHECKLIB_INLINE bool Pc2ArgumentsFit(int count) { return count == 4; }

CHECKLIB_INLINE TestFile Pc2File(FileRole role) {
  return {FileSource::Named, static_cast<int>(role) + 1};
}

// Writes UTF-8 text as XML character data or an attribute value.
CHECKLIB_INLINE void WriteEscaped(TextWriter& file, std::string_view text) {
  for (const char c : text) {
    switch (c) {
      case '&':
        file.Write("&amp;");
        break;
      case '<':
        file.Write("&lt;");
        break;
      case '>':
        file.Write("&gt;");
        break;
      case '"':
        file.Write("&quot;");
        break;
      case '\'':
        file.Write("&apos;");
        break;
      default:
        file.Write(std::string_view(&c, 1));
    }
  }
}

// Whether a text is UTF-8 that an XML document may hold as it is: no control characters and
// none of the characters XML excludes.
CHECKLIB_INLINE bool XmlSafeUtf8(std::string_view text) {
  while (!text.empty()) {
    const auto lead = static_cast<unsigned char>(text[0]);
    if (lead < 0x20) return false;
    if (lead < 0x80) {
      text.remove_prefix(1);
    } else if (const char32_t c = TakeCodePoint(text); c == 0xFFFD || c == 0xFFFE || c == 0xFFFF) {
      // Malformed, or one of the two characters XML excludes.
      return false;
    }
  }
  return true;
}

// The result file's name as the security attribute holds it: its bytes where they are such
// UTF-8 (a POSIX name), otherwise shown by the console's glyph table like the message (a
// Windows name, whose text is code page 866).
CHECKLIB_INLINE void WriteName(TextWriter& file, const ShortText& name) {
  if (sizeof(PathChar) == 1 && XmlSafeUtf8(name.view())) {
    WriteEscaped(file, name.view());
    return;
  }
  char rendered[kMaxRenderedSize];
  const int size = RenderUtf8(name.view(), LineEnds::AsSpaces, rendered);
  WriteEscaped(file, std::string_view(rendered, static_cast<std::size_t>(size)));
}

CHECKLIB_INLINE Delivery Pc2Deliver(const Verdict& verdict) {
  // Standard error shows every verdict too, for the judge's logs.
  Delivery delivery;
  if (verdict.resultNumber == ResultCheckFailure) return delivery;
  char message[kMaxMessageLine];
  // The message without its line end.
  const int size = MessageLine(verdict.resultDescription, verdict.checkComments, message) - 1;
  TextWriter file;
  file.Create(ArgumentPath(4));
  file.Write("<?xml version=\"1.0\"?><result outcome=\"");
  file.Write(verdict.resultNumber == ResultOk ? "accepted" : "wrong answer");
  file.Write("\" security=\"");
  WriteName(file, Argument(4));
  file.Write("\">");
  WriteEscaped(file, std::string_view(message, static_cast<std::size_t>(size)));
  file.Write("</result>\n");
  file.Close();
  if (ReadIoStatus() != 0) delivery.failedFile = Argument(4);
  return delivery;
}

}  // namespace detail

CHECKLIB_INLINE CHECKLIB_CONSTINIT const ProtocolOps Pc2Protocol = {
    /*usageParameters=*/" <input file> <output file> <answer file> <result file>",
    /*directorySeparators=*/"/\\",
    /*argumentsFit=*/detail::Pc2ArgumentsFit,
    /*takeArguments=*/detail::TakeNoArguments,
    /*testFile=*/detail::Pc2File,
    /*measuresWithWriteAccess=*/false,
    /*readsFirstByteAtOpen=*/false,
    /*filesMayBeMissing=*/true,
    /*endsAtByte26=*/false,
    /*judges=*/JudgesTheOutput,
    /*acceptanceStands=*/OutputRestIsBlank,
    /*terminalAllowed=*/false,
    /*deliver=*/detail::Pc2Deliver,
    /*exitStatus=*/detail::ZeroUnlessCheckFailed,
    /*beforeReadingStandardInput=*/nullptr,
    /*firstFlagArgument=*/0,
    /*juryFilesRequired=*/true,
    /*language=*/Language::English,
    /*namesPositions=*/true,
};

}  // namespace checklib
