#include "text/plain_writer.h"

namespace matka {

std::string PlainLines::write(std::span<const TextPiece> pieces) {
    std::string out;
    for (const TextPiece& piece : pieces) {
        switch (piece.kind) {
            case PieceKind::line:
            case PieceKind::prompt:
                gap_owed_ = gap_owed_ || piece.after_gap;
                if (piece.decoration && !form_.keep_decoration) break;
                if (gap_owed_ && written_anything_) out += '\n';
                gap_owed_ = false;
                written_anything_ = true;
                out += form_.keep_decoration ? piece.text : piece.readable;
                if (piece.kind == PieceKind::line) out += '\n';
                break;
            case PieceKind::typed:
                if (form_.print_typed_lines) out += piece.text;
                // Without Enter the player's line has no line end of its own.
                if (form_.print_typed_lines || piece.ending != LineEnding::enter) out += '\n';
                break;
            case PieceKind::unended:
                out += '\n';
                break;
            case PieceKind::editing:
                break;  // the line arrives whole, as the game took it
        }
    }
    return out;
}

}  // namespace matka
