#include "batch/TreskQCOptionTable.h"

const char* const treskQCOptionTable[10] = {
    "i:input  <sounding file>",
    "e?csv    <output csv file>",
    "c?class  <output class file>",
    "w?wmo    <output wmo file>",
    "n:netcdf <output netcdf file>",
    "v|verbose <verbose>",
    "a|csvattributes add attributes to the csv file",
    "s:config  <config set name>",
    "h|help  print this usage info",
    nullptr,
};
