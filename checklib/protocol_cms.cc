// The CMS protocol: PROGRAM input correct_output contestant_output, as CMS starts a comparator.
// The outcome goes to standard output as one line, a decimal from 0.0 to 1.0; the message to
// standard error as one line; the exit status is 0 whenever the check ran, and a check failure
// exits with its own status, which CMS reports as the judge's error. Portable C++ over the
// platform layer.
#include "checklib/console.h"
#include "checklib/platform.h"
#include "checklib/protocol.h"

namespace checklib {
namespace detail {

CHECKLIB_INLINE bool CmsArgumentsFit(int count) { return count == 3; }

CHECKLIB_INLINE TestFile CmsFile(FileRole role) {
  return {FileSource::Named, role == RoleInput ? 1 : role == RoleAnswer ? 2 : 3};
}

// The outcome as CMS reads it: "1.0", "0.0" or the fraction in hundredths ("0.5", "0.07").
CHECKLIB_INLINE ShortText Outcome(ResultNumber resultNumber) {
  const int percent = CreditPercent(resultNumber);
  if (percent == 100) return "1.0";
  ShortText text = "0.";
  text.Append(static_cast<char>('0' + percent / 10));
  if (percent % 10 != 0) text.Append(static_cast<char>('0' + percent % 10));
  return text;
}

// CMS's stock texts, which it shows translated, for the verdicts that say nothing more.
CHECKLIB_INLINE const char* StockText(ResultNumber resultNumber) {
  if (resultNumber == ResultOk) return "translate:success";
  if (resultNumber == ResultWrongAnswer || resultNumber == ResultPresentationError) {
    return "translate:wrong";
  }
  return "translate:partial";
}

// The message line, every byte shown by the console's glyph table; CMS rejects a message that
// holds U+0000-U+0008, U+000B, U+000C, U+000E-U+001F or U+007F-U+00BF and ends it at a CR or
// an LF, so the bytes whose glyphs fall there (the PC's 0x14 ¶ and 0x15 §, code page 866's
// 0xF8 °, 0xFA ·, 0xFD ¤ and 0xFF, a no-break space) are shown as \x14 and so on. The glyph
// table has no control characters, and CR and LF become spaces.
CHECKLIB_INLINE int CmsMessageLine(const ShortText& verdict, const ShortText& comment, char* out) {
  int size = 0;
  const auto append = [&](std::string_view text) {
    for (const char c : text) {
      const auto byte = static_cast<unsigned char>(c);
      const char16_t glyph = ScreenGlyph(byte);
      if (glyph >= 0x80 && glyph <= 0xBF) {
        constexpr char kHex[] = "0123456789ABCDEF";
        const char escape[] = {'\\', 'x', kHex[byte >> 4], kHex[byte & 15]};
        for (const char e : escape) out[size++] = e;
      } else {
        size += RenderUtf8(std::string_view(&c, 1), LineEnds::AsSpaces, out + size);
      }
    }
  };
  append(verdict.view());
  if (!comment.empty()) {
    out[size++] = ' ';
    append(comment.view());
  }
  out[size++] = '\n';
  return size;
}

// The message on standard error for every verdict; the outcome on standard output unless the
// check failed, so that CMS finds none and reports the failure.
CHECKLIB_INLINE Delivery CmsDeliver(const Verdict& verdict) {
  // Room for 4 bytes a byte of the texts, the space and the LF.
  char line[2 * 4 * ShortText::kCapacity + 2];
  int size = 0;
  if (verdict.checkComments.empty() && verdict.resultNumber != ResultCheckFailure) {
    for (const char* stock = StockText(verdict.resultNumber); *stock != 0; ++stock) {
      line[size++] = *stock;
    }
    line[size++] = '\n';
  } else {
    size = CmsMessageLine(verdict.resultDescription, verdict.checkComments, line);
  }
  const ShortText outcome = verdict.resultNumber == ResultCheckFailure
                                ? ShortText()
                                : Outcome(verdict.resultNumber) + "\n";
  return DeliverOnStandardStreams(outcome, std::string_view(line, static_cast<std::size_t>(size)));
}

}  // namespace detail

CHECKLIB_INLINE CHECKLIB_CONSTINIT const ProtocolOps CmsProtocol = {
    /*usageParameters=*/" <input file> <correct output> <contestant's output>",
    /*directorySeparators=*/"/\\",
    /*argumentsFit=*/detail::CmsArgumentsFit,
    /*takeArguments=*/detail::TakeNoArguments,
    /*testFile=*/detail::CmsFile,
    // The sandbox hands the files over for reading only.
    /*measuresWithWriteAccess=*/false,
    /*readsFirstByteAtOpen=*/false,
    // A contestant's output that is not there is the contestant's; the jury's files never.
    /*filesMayBeMissing=*/true,
    /*endsAtByte26=*/false,
    /*judges=*/JudgesTheOutput,
    /*acceptanceStands=*/OutputRestIsBlank,
    // Standard error is the message: nothing else may reach it, nor the terminal.
    /*terminalAllowed=*/false,
    /*deliver=*/detail::CmsDeliver,
    /*exitStatus=*/detail::ZeroUnlessCheckFailed,
    /*beforeReadingStandardInput=*/nullptr,
    /*firstFlagArgument=*/0,
    /*juryFilesRequired=*/true,
    /*language=*/Language::English,
    /*namesPositions=*/true,
};

}  // namespace checklib
