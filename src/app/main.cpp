/*
 * Passes the command line to Main and returns its exit code.
 */
#include "app/app.h"

int main(int argc, char** argv) { return wreckfall::app::Main(argc, argv); }
