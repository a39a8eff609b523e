// Everything a checker needs: include this one header.
//
// A checker's entry is:
//   checklib::InitPlatform(argc, argv);
//   checklib::StartCheck();
//   ... read InputScanner, OutputScanner and AnswerScanner ...
//   checklib::FinishCheck(result, comment);  // never returns
#ifndef CHECKLIB_CHECKLIB_H_
#define CHECKLIB_CHECKLIB_H_

#include "checklib/comments.h"
#include "checklib/compare.h"
#include "checklib/constraints.h"
#include "checklib/finish.h"
#include "checklib/generator.h"
#include "checklib/language.h"
#include "checklib/numbers.h"
#include "checklib/platform.h"
#include "checklib/random.h"
#include "checklib/scanner.h"
#include "checklib/solution.h"
#include "checklib/startup.h"
#include "checklib/text.h"

#endif  // CHECKLIB_CHECKLIB_H_
