#pragma once

namespace zavav {

// Teaches the toolkit's accessibility how a dialog reads: a dialog's hidden
// controls stay out of its tree (they never show and take no input), and its
// picture control is an image. Call before the first dialog is made; once is
// enough, more calls do nothing.
void InstallDialogAccessibility();

}  // namespace zavav
