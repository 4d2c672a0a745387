// Compiled by the layering tests with one library's include view and
// UPPER_HEADER set to a header of a layer above it: the compiler must not
// find the header.
#include UPPER_HEADER
