#pragma once

// Everything a front end or test needs from the engine, in one include.

#include "BigComplex.h"
#include "BigDecimal.h"
#include "BigDecimalFormat.h"
#include "BuiltinFunctions.h"
#include "CharacterClasses.h"
#include "ComplexFunctions.h"
#include "DecimalFunctions.h"
#include "DecimalRounding.h"
#include "DecimalTrigonometry.h"
#include "EngineExceptions.h"
#include "ErrorReasons.h"
#include "GuideTopics.h"
#include "IntegerFunctions.h"
#include "Lexer.h"
#include "Parser.h"
#include "ParserContext.h"
#include "ReservedNames.h"
#include "SpecialFunctions.h"
#include "StopFlag.h"
#include "UnitConversion.h"
