/*
 * Hands the command line and the standard streams to runApp, whose result becomes the exit code.
 */
#include <iostream>

#include "app/app.h"

int main(int argc, char** argv) { return palisade::runApp(argc, argv, std::cout, std::cerr); }
