"""Boards in the forms Python holds them: a str (any form the library
reads), bytes, a list of rows (of 0, 1 and -1 or None for an empty cell, or
of the characters "0", "1" and "."), or a 2-D numpy array of either kind;
and boards given back as numpy arrays on request."""


def board_text(board, name="board"):
    """The board as text the library reads."""
    if isinstance(board, str):
        return board
    if isinstance(board, (bytes, bytearray)):
        return bytes(board).decode("utf-8", errors="replace")
    shape = getattr(board, "shape", None)
    if shape is not None:  # numpy, without importing it
        if len(shape) != 2:
            raise ValueError(f"{name} must be a 2-D array, not one of {len(shape)} dimensions")
        board = board.tolist()
    if isinstance(board, (list, tuple)):
        if not board or not all(isinstance(row, (list, tuple, str)) for row in board):
            raise ValueError(f"{name} must be a list of rows")
        width = len(board[0])
        if any(len(row) != width for row in board):
            raise ValueError(f"{name}'s rows must be of one length")
        return "".join(_cell(cell, name) for row in board for cell in row)
    raise TypeError(f"{name} must be a str, a list of rows or a 2-D array, not {type(board).__name__}")


def _cell(cell, name):
    if isinstance(cell, bytes):
        cell = cell.decode()
    if cell is None:
        return "."
    if isinstance(cell, str):
        if cell in ("0", "1", "."):
            return cell
        if cell in ("", " ", "-", "_"):
            return "."
        raise ValueError(f"{name} holds {cell!r}: a cell is 0, 1 or empty")
    if isinstance(cell, bool):
        raise TypeError(f"{name} holds a bool: a cell is 0, 1 or -1 (empty)")
    try:
        value = int(cell)
    except (TypeError, ValueError):
        raise TypeError(f"{name} holds {type(cell).__name__}: a cell is 0, 1 or -1 (empty)") from None
    if value != cell or value not in (0, 1, -1):
        raise ValueError(f"{name} holds {cell!r}: a cell is 0, 1 or -1 (empty)")
    return "." if value == -1 else str(value)


def as_array(cells, width):
    """The cells ("0", "1", ".") as a 2-D numpy array of int8, -1 empty."""
    import numpy

    values = numpy.frombuffer(cells.encode("ascii"), dtype=numpy.uint8).astype(numpy.int8) - ord("0")
    values[values < 0] = -1
    return values.reshape(-1, width)


def pretty(board, width=None):
    """The board as a grid for the eye, a row a line, cells apart, "." empty."""
    cells = board_text(board)
    if ":" in cells or "\n" in cells:
        from . import _zerone

        return _zerone.grid_text(cells)
    side = width or int(round(len(cells) ** 0.5))
    return "\n".join(" ".join(cells[row:row + side]) for row in range(0, len(cells), side))
