#pragma once
// The image formats a graph can be saved in.

enum class ImageKind { Jpeg, Png };
