#pragma once

#include <string>

#include "base/delegate.h"
#include "base/seam.h"

/// What a download shows the player through the windows above it: the dialog, with one button and
/// no way to cancel, that asks to try again. The windows answer at start-up
/// (features/links/download_answers.cpp).
namespace download_links {

/// Opens the dialog over a blurred screen and names it `id`.
inline constinit Seam<void(const std::string& id, const std::string& text,
                           const Delegate<>& confirm)>
    ShowRetryDialog{"download_links::ShowRetryDialog"};
/// Whether a dialog of that name is open.
inline constinit Seam<bool(const std::string& id)> IsRetryDialogOpen{
    "download_links::IsRetryDialogOpen"};
/// Closes the first dialog of that name, if one is open.
inline constinit Seam<void(const std::string& id)> CloseRetryDialog{
    "download_links::CloseRetryDialog"};

}  // namespace download_links
