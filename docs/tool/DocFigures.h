#pragma once
// The manual's figures, drawn by the program's own graph code from a
// processed sounding: the XY graph (temperature and RH against pressure,
// QC data and levels shown) and the skew-T diagram, each written as a PNG
// image. The sounding is processed on the built-in option defaults.
//
// Needs a QApplication (the graphs are widgets; the offscreen platform
// suffices). Image sizes in pixels.

#include <string>

class DocFigures {
public:
    static constexpr int kWidth = 1000;
    static constexpr int kHeight = 700;

    // stamp: the text the graphs show as their time stamp.
    DocFigures(const std::string& soundingPath, const std::string& stamp);

    // False with error set when the sounding cannot be read or processed
    // or an image cannot be written.
    bool write(const std::string& xyPng, const std::string& skewTPng, std::string& error) const;

private:
    std::string soundingPath_;
    std::string stamp_;
};
