#pragma once

#include "fileio/Refusals.h"

// cadenzo's words for the refusals of the file layer, in the user's language.
fileio::Refusals fileRefusals();
