/*
 * Writes status and step texts to the given stream; each step line repeats the status text kept
 * from the last status call.
 */
#include "batch/ConsoleReporter.h"

ConsoleReporter::ConsoleReporter(std::ostream& out) : out_(out) {}

ConsoleReporter::~ConsoleReporter() = default;

void ConsoleReporter::status(std::string text)
{
    statusText = text;
    out_ << std::endl << statusText;
}

void ConsoleReporter::progress(std::string text)
{
    stepText = text;
    out_ << std::endl << statusText << stepText << std::endl;
}
