/*
 * Does nothing when run; it only compiles core/Field.h with its includes.
 */
#include "core/Field.h"

int main() {}
